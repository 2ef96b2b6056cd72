/*
 * Lays out one release note entry as a row, with the symbol at the left and the title above the
 * detail at its right.
 */
#include "onboarding/whats_new_entry.h"

#include "onboarding/overlay_parts_p.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace overlay_parts;

WhatsNewEntry::WhatsNewEntry(const QString &icon, const QString &title, const QString &detail, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_title(title)
    , m_detail(detail)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new SymbolView(icon, 12, kit::FontWeight::semibold, white(0.85), QSize(24, 24), white(0.1)),
        0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(new TextView(title, attributes(13, kit::FontWeight::semibold, white(1)), true));
    texts->addWidget(new TextView(detail, attributes(12, kit::FontWeight::regular, white(0.6)), true, 2));
    // The stretch gives the texts the whole width beside the symbol, which is the width they wrap
    // to.
    row->addLayout(texts, 1);
    // Gives assistive tools the entry as one phrase, "title: detail".
    setAccessibleName(title + QStringLiteral(": ") + detail);
}
