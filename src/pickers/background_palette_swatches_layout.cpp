// The two forms of the background picker: the compact rows and the full accordion.
#include "kit/localization.h"
#include "pickers/background_custom_color_editor.h"
#include "pickers/background_palette_section.h"
#include "pickers/background_palette_swatches.h"
#include "pickers/background_palette_text_p.h"
#include "pickers/background_swatch_strip.h"
#include "ui/tovira_toggle_setting_row.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using Category = BackgroundPaletteSwatches::PaletteCategory;

// Used in both forms: between a group's label and its strip in the compact rows, and between the
// custom strip and its editor in the full form.
constexpr int kRowSpacing = 6;
constexpr int kTitleSpacing = 2;
constexpr int kCompactWallpaperPadding = 8;

// Top-to-bottom order of the groups in both forms. The part arrays are indexed by the enum's value
// instead of the position here (`gradient` is 2, so its strip lands in m_strips[2]), so reordering
// this list moves rows without changing what strip() returns.
constexpr std::array<Category, 4> kCategories { Category::dynamic, Category::solid, Category::gradient,
    Category::custom };

// A group's title and, where it has one, its subtitle, stacked at the leading edge.
QWidget *groupLabel(Category category, int leadingInset)
{
    // Created without a parent; adding the result to a layout that is installed on a widget gives
    // it one, and with it an owner.
    auto *label = new QWidget;
    label->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(label);
    layout->setContentsMargins(leadingInset, 0, 0, 0);
    layout->setSpacing(kTitleSpacing);
    layout->addWidget(new BackgroundPaletteText(BackgroundPaletteSwatches::categoryTitle(category),
        kit::Font::monospacedSystemFont(12, kit::FontWeight::medium), BackgroundPaletteText::Style::primary));
    // Without a subtitle no second widget is added, so the label is one line high and
    // kTitleSpacing takes no room.
    if (const std::optional<QString> subtitle = BackgroundPaletteSwatches::categorySubtitle(category)) {
        layout->addWidget(new BackgroundPaletteText(
            *subtitle, kit::Font::systemFont(11), BackgroundPaletteText::Style::tertiary));
    }
    return label;
}

// Wraps `child` in a transparent box with equal left and right margins. The child is reparented to
// the box, so hiding or deleting the box takes the child with it.
QWidget *inset(QWidget *child, int horizontal)
{
    auto *box = new QWidget;
    box->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(horizontal, 0, horizontal, 0);
    layout->addWidget(child);
    return box;
}

} // namespace

// Stacks the wallpaper switch, four labelled strips and the custom editor. The layout's own
// margins are zero because the strips need the full frame, overhang included; whatever must line
// up with the rows adds the overhang itself.
void BackgroundPaletteSwatches::buildCompact()
{
    const int overhang = int(stripOverhang(true));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(compactSpacing));

    m_wallpaperRow = new ToviraToggleSettingRow(QStringLiteral("photo"), kit::tr("Show desktop wallpaper"),
        ToviraSettingRowStyle::card, kCompactWallpaperPadding, 0, showsWallpaper());
    layout->addWidget(inset(m_wallpaperRow, overhang));

    for (const Category category : kCategories) {
        auto *row = new QWidget;
        row->setAttribute(Qt::WA_TranslucentBackground);
        auto *rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(kRowSpacing);
        // The label sits in the uninset row, so its margin has to cover the overhang first and
        // then the row inset of 8 points.
        rowLayout->addWidget(groupLabel(category, overhang + int(compactRowInset)));
        // The last argument is true for the custom group alone. The strip is added without
        // inset(), which would push it inwards by an overhang it is meant to cover.
        auto *strip = new BackgroundSwatchStrip(*this, presets(category), category == Category::custom);
        m_strips[size_t(category)] = strip;
        rowLayout->addWidget(strip);
        layout->addWidget(row);
    }

    m_customEditor = new BackgroundCustomColorEditor(*this);
    // The box needs its own visibility because its margins and the spacing above it belong to the
    // layouts, not to the editor. It is taken from isHidden(), the editor's own state; isVisible()
    // would be false merely because the box is not on screen yet.
    auto *editor = inset(m_customEditor, overhang);
    layout->addWidget(editor);
    // The editor's box takes no room (nor spacing) while the editor shows nothing.
    editor->setVisible(!m_customEditor->isHidden());
    m_customEditorBox = editor;
}

// Builds the accordion: each strip becomes the content of a section, and the custom section also
// holds the editor. Reads m_expandedCategory, which must have its value before this runs.
void BackgroundPaletteSwatches::buildFull()
{
    const int overhang = int(stripOverhang(false));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(fullSpacing));
    // Spare height stays below the sections; without this the layout would spread it among the
    // rows.
    layout->setAlignment(Qt::AlignTop);

    m_wallpaperRow = new ToviraToggleSettingRow(QStringLiteral("photo"), kit::tr("Show desktop wallpaper"),
        ToviraSettingRowStyle::card, 0, 0, showsWallpaper());
    layout->addWidget(inset(m_wallpaperRow, overhang));

    for (const Category category : kCategories) {
        auto *strip = new BackgroundSwatchStrip(*this, presets(category), category == Category::custom);
        m_strips[size_t(category)] = strip;
        QWidget *content = strip;
        // A section takes a single content widget, so the custom strip and its editor are stacked
        // in one. The other groups pass their strip directly.
        if (category == Category::custom) {
            content = new QWidget;
            content->setAttribute(Qt::WA_TranslucentBackground);
            auto *contentLayout = new QVBoxLayout(content);
            contentLayout->setContentsMargins(0, 0, 0, 0);
            contentLayout->setSpacing(kRowSpacing);
            contentLayout->addWidget(strip);
            m_customEditor = new BackgroundCustomColorEditor(*this);
            m_customEditorBox = inset(m_customEditor, overhang);
            m_customEditorBox->setVisible(!m_customEditor->isHidden());
            contentLayout->addWidget(m_customEditorBox);
        }
        // The section receives the overhang, since its content reaches beyond the rows and is not
        // inset here.
        auto *section = new BackgroundPaletteSection(*this, category, content, overhang);
        m_sections[size_t(category)] = section;
        // The categories are distinct, so the comparison is true for one section and the accordion
        // starts with exactly one open.
        section->setOpen(category == m_expandedCategory, false);
        layout->addWidget(section);
    }
}
