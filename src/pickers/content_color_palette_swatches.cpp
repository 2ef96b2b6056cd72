/*
 * Builds the picker's swatches, lays them out in one of two forms and keeps them in step with the
 * two bindings. The swatches are given closures that read the bindings or the picker's hover
 * state, and refresh() tells them to read again. A click runs a select method that ends in
 * writeMode(), which writes the binding and refreshes; a change made elsewhere reaches the same
 * refresh() through trackBindings(). The swatches must be made before either form, because both
 * layouts place the buttons that the members already point to.
 */
#include "pickers/content_color_palette_swatches.h"

#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "pickers/background_palette_text_p.h"
#include "pickers/color_disclosure_info_button.h"
#include "pickers/content_color_palette_section.h"
#include "pickers/content_color_swatch_button.h"
#include "pickers/content_color_swatch_row.h"
#include "pickers/content_color_well.h"
#include "pickers/custom_color_editor.h"
#include "settings/color_functions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using Category = ContentColorPaletteSwatches::ContentPaletteCategory;

// The order of the groups from top to bottom. The values also index m_rows and m_sections, so the
// enum has to keep counting from 0 to 2.
constexpr std::array<Category, 3> kCategories { Category::automatic, Category::solid, Category::custom };

kit::Font titleFont()
{
    return kit::Font::monospacedSystemFont(12, kit::FontWeight::medium);
}

// `child` inset at the sides; at its own width on the leading edge, or stretched when it `fills`.
QWidget *box(QWidget *child, int leading, int trailing = 0, bool fills = false)
{
    auto *holder = new QWidget;
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(leading, 0, trailing, 0);
    layout->setSpacing(0);
    layout->addWidget(child, fills ? 1 : 0);
    if (!fills)
        layout->addStretch(1);
    return holder;
}

// Puts the children below each other in list order. The layout makes them children of the holder,
// so they are deleted with it.
QWidget *stack(const QList<QWidget *> &children, int spacing)
{
    auto *holder = new QWidget;
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *child : children)
        layout->addWidget(child);
    return holder;
}

} // namespace

// m_mode has to be declared before m_expandedCategory and m_shownMode, because their initialisers
// call mode(), which reads it. The `this->` is needed: the parameter of the same name hides the
// method.
ContentColorPaletteSwatches::ContentColorPaletteSwatches(
    ToviraBinding<ContentColorMode> mode, ColorBinding customSolidColor, bool compact, QWidget *parent)
    : QWidget(parent)
    , m_mode(std::move(mode))
    , m_customSolidColor(std::move(customSolidColor))
    , m_compact(compact)
    , m_expandedCategory(paletteCategory(this->mode()))
    , m_shownMode(this->mode())
{
    setAttribute(Qt::WA_TranslucentBackground);
    buildSwatches();
    if (compact)
        buildCompact();
    else
        buildFull();
    updateCustomColorRow();
    trackBindings();
}

ContentColorPaletteSwatches::~ContentColorPaletteSwatches()
{
    // The parts go first, while the state they report hover to still exists.
    m_rows.fill(nullptr);
    // The pointers are cleared before anything is deleted, so a hover report sent by a dying child
    // finds no section or swatch to update.
    m_sections.fill(nullptr);
    m_solidSwatches.clear();
    m_autoSwatch = nullptr;
    m_customSwatch = nullptr;
    m_well = nullptr;
    m_customColorRow = nullptr;
    // Direct children only: each one deletes its own subtree, and a list that also held the
    // grandchildren would delete them twice.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

// ---- Lists and names ---------------------------------------------------------------------------------

const QList<ContentColorMode> &ContentColorPaletteSwatches::solidModes()
{
    using M = ContentColorMode;
    static const QList<ContentColorMode> list { M::black, M::charcoal, M::slate, M::mist, M::paper,
        M::appleRed, M::appleOrange, M::appleYellow, M::appleGreen, M::appleTeal, M::appleMint, M::appleCyan,
        M::appleBlue, M::appleIndigo, M::appleBrown, M::applePurple, M::applePink };
    return list;
}

// Anything but automatic and custom counts as solid, here and in paletteCategory(). A mode added
// to the enum is therefore solid at once, but gets a swatch only when it is also listed in
// solidModes().
bool ContentColorPaletteSwatches::isSolidSwatch(ContentColorMode mode)
{
    return mode != ContentColorMode::automatic && mode != ContentColorMode::custom;
}

ContentColorPaletteSwatches::ContentPaletteCategory ContentColorPaletteSwatches::paletteCategory(
    ContentColorMode mode)
{
    switch (mode) {
    case ContentColorMode::automatic:
        return Category::automatic;
    case ContentColorMode::custom:
        return Category::custom;
    default:
        return Category::solid;
    }
}

QString ContentColorPaletteSwatches::categoryTitle(ContentPaletteCategory category)
{
    switch (category) {
    case Category::automatic:
        return kit::tr("Auto");
    case Category::solid:
        return kit::tr("Solid");
    case Category::custom:
        return kit::tr("Custom");
    }
    return {};
}

QString ContentColorPaletteSwatches::autoDescription()
{
    static const QString text
        = kit::tr("Adapts to background color", "Automatically matches the background color");
    return text;
}

qreal ContentColorPaletteSwatches::rowOverhang(bool compact)
{
    return ContentColorSwatchRow::overhang(compact);
}

// Takes no hover closures, since the button neither reports nor shows hover through its inputs for
// the automatic kind.
ContentColorSwatchButton *ContentColorPaletteSwatches::autoSwatch(
    std::function<bool()> isSelected, std::function<void()> action)
{
    ContentColorSwatchButton::Inputs inputs;
    inputs.isSelected = std::move(isSelected);
    inputs.action = std::move(action);
    return new ContentColorSwatchButton(
        ContentColorSwatchButton::Kind::automatic, ContentColorMode::automatic, std::move(inputs));
}

ContentColorSwatchButton *ContentColorPaletteSwatches::solidSwatch(ContentColorMode mode,
    std::function<bool()> isSelected, std::function<bool()> isHovered, std::function<void(bool)> onHover,
    std::function<void()> action)
{
    ContentColorSwatchButton::Inputs inputs;
    inputs.isSelected = std::move(isSelected);
    inputs.isHovered = std::move(isHovered);
    inputs.onHover = std::move(onHover);
    inputs.action = std::move(action);
    return new ContentColorSwatchButton(ContentColorSwatchButton::Kind::solid, mode, std::move(inputs));
}

ContentColorSwatchButton *ContentColorPaletteSwatches::customSwatch(std::function<QColor()> color,
    std::function<bool()> showsColor, std::function<bool()> isSelected, std::function<bool()> isHovered,
    std::function<void(bool)> onHover, std::function<void()> action)
{
    ContentColorSwatchButton::Inputs inputs;
    inputs.color = std::move(color);
    inputs.showsColor = std::move(showsColor);
    inputs.isSelected = std::move(isSelected);
    inputs.isHovered = std::move(isHovered);
    inputs.onHover = std::move(onHover);
    inputs.action = std::move(action);
    return new ContentColorSwatchButton(
        ContentColorSwatchButton::Kind::custom, ContentColorMode::custom, std::move(inputs));
}

// ---- Bound values and actions ------------------------------------------------------------------------

ContentColorMode ContentColorPaletteSwatches::mode() const
{
    // Without a getter the picker behaves as if automatic were selected.
    return m_mode.get ? m_mode.get() : ContentColorMode::automatic;
}

std::optional<QColor> ContentColorPaletteSwatches::customSolidColor() const
{
    return m_customSolidColor.get ? m_customSolidColor.get() : std::nullopt;
}

QColor ContentColorPaletteSwatches::shownCustomColor() const
{
    return customSolidColor().value_or(m_lastSelectedCustomColor);
}

// Refreshes directly instead of waiting for the tracking, so the swatches also follow a binding
// whose reads are not observable. refresh() reads the binding again, so if the setter turns the
// value down, the swatches show what is really bound.
void ContentColorPaletteSwatches::writeMode(ContentColorMode mode)
{
    if (m_mode.set)
        m_mode.set(mode);
    refresh();
}

void ContentColorPaletteSwatches::selectAuto()
{
    writeMode(ContentColorMode::automatic);
}

void ContentColorPaletteSwatches::selectSolid(ContentColorMode mode)
{
    writeMode(mode);
}

void ContentColorPaletteSwatches::selectCustom()
{
    // Has to come before the mode is written, because the seed depends on the mode being left. The
    // other way round mode() would already be custom, and the colour of, say, appleRed would never
    // be taken over.
    ensureCustomColor();
    writeMode(ContentColorMode::custom);
}

void ContentColorPaletteSwatches::ensureCustomColor()
{
    if (customSolidColor())
        return;
    const ContentColorMode current = mode();
    // With slate selected the seed is color(slate). With automatic selected it is the remembered
    // colour, which is white until a seed or a well colour has replaced it.
    const QColor seed = isSolidSwatch(current) ? color(current) : m_lastSelectedCustomColor;
    if (m_customSolidColor.set)
        m_customSolidColor.set(seed);
    // Remembered even without a setter. Should the host clear the custom colour later,
    // shownCustomColor() falls back to this one.
    m_lastSelectedCustomColor = seed;
}

void ContentColorPaletteSwatches::takeWellColor(const QColor &picked)
{
    const QColor stored = srgbColor(picked).value_or(picked);
    if (m_customSolidColor.set)
        m_customSolidColor.set(stored);
    m_lastSelectedCustomColor = stored;
    // The mode was not written here, so this normally just updates the swatches and the well; no
    // section opens and no row scrolls.
    refresh();
}

// ---- Hover and the accordion -------------------------------------------------------------------------

void ContentColorPaletteSwatches::setHoveredSwatch(std::optional<ContentColorMode> mode)
{
    if (mode == m_hoveredSwatch)
        return;
    m_hoveredSwatch = mode;
    // All solid swatches are told, since both the one left and the one entered may look different
    // now.
    for (ContentColorSwatchButton *swatch : m_solidSwatches)
        swatch->inputsDidChange();
}

void ContentColorPaletteSwatches::setHoveredCustom(bool hovered)
{
    if (hovered == m_hoveredCustom)
        return;
    m_hoveredCustom = hovered;
    if (m_customSwatch)
        m_customSwatch->inputsDidChange();
}

// Enter and leave may come in either order. If Solid reports its enter before Auto reports its
// leave, the leave no longer matches m_hoveredCategory and Solid stays hovered.
void ContentColorPaletteSwatches::headerHoverDidChange(ContentPaletteCategory category, bool hovered)
{
    const std::optional<ContentPaletteCategory> before = m_hoveredCategory;
    if (hovered)
        m_hoveredCategory = category;
    else if (m_hoveredCategory == category)
        m_hoveredCategory.reset();
    // A late leave changes nothing, so the headers are not repainted for it.
    if (before == m_hoveredCategory)
        return;
    for (ContentColorPaletteSection *section : m_sections) {
        if (section)
            section->header()->update();
    }
}

void ContentColorPaletteSwatches::expandCategory(ContentPaletteCategory category)
{
    if (category == m_expandedCategory)
        return;
    // Set before the sections move, so a header that asks isExpanded() during the animation
    // already gets the new answer.
    m_expandedCategory = category;
    // Every section is given its state, not just the new one: this is what closes the section that
    // was open. In the compact form the entries are null and only m_expandedCategory changes.
    for (const Category each : kCategories) {
        if (ContentColorPaletteSection *section = m_sections[size_t(each)])
            section->setOpen(each == category, true);
    }
}

// ---- Following the bindings --------------------------------------------------------------------------

void ContentColorPaletteSwatches::trackBindings()
{
    // A host's bindings may read observable state changed elsewhere (another window): follow it.
    const std::weak_ptr<int> alive = m_alive;
    kit::withObservationTracking(
        [this] {
            // The results are dropped; the calls are made for the reads they perform, which are
            // what is tracked.
            mode();
            customSolidColor();
        },
        [this, alive] {
            // Put off to the main queue, so refresh() does not run in the middle of the change
            // that set it off. Several changes made before the block runs are applied together,
            // because refresh() reads the values as they are then.
            kit::MainQueue::async([this, alive] {
                // m_alive goes with the picker, so the weak pointer is expired when a queued block
                // runs too late, and `this` is not touched. Capturing the shared pointer itself
                // would keep it alive and defeat the check.
                if (alive.lock()) {
                    refresh();
                    // Registers anew after each notification, so that the next change is followed
                    // as well.
                    trackBindings();
                }
            });
        });
}

void ContentColorPaletteSwatches::refresh()
{
    const ContentColorMode current = mode();
    // Compared with the mode applied last, so a refresh for another reason leaves the accordion
    // alone. If slate is selected and the user has opened Custom by its header, picking a colour
    // in the well does not jump back to Solid.
    if (current != m_shownMode) {
        // Stored before modeDidChange(), so a refresh() started from within it would not handle
        // the same change again.
        m_shownMode = current;
        modeDidChange(current);
    }
    if (m_autoSwatch)
        m_autoSwatch->inputsDidChange();
    for (ContentColorSwatchButton *swatch : m_solidSwatches)
        swatch->inputsDidChange();
    if (m_customSwatch)
        m_customSwatch->inputsDidChange();
    if (m_well)
        m_well->update();
    updateCustomColorRow();
}

void ContentColorPaletteSwatches::modeDidChange(ContentColorMode current)
{
    if (m_compact)
        return;
    // Going from custom to appleMint opens Solid and scrolls its row to the mint swatch; going to
    // automatic opens Auto and scrolls nothing.
    expandCategory(paletteCategory(current));
    ContentColorSwatchRow *solidRow = m_rows[size_t(Category::solid)];
    if (isSolidSwatch(current) && solidRow)
        solidRow->scrollToCentre(solidSwatchButton(current), scrollDuration);
}

void ContentColorPaletteSwatches::updateCustomColorRow()
{
    if (!m_customColorEditor)
        return;
    const bool shows = mode() == ContentColorMode::custom;
    if (m_customColorEditor->isHidden() == shows) {
        m_customColorEditor->setVisible(shows);
        // The editor takes up height only while shown, so the layout around the picker has to
        // measure it again.
        updateGeometry();
    }
}

// Null for automatic, custom and any mode that is not in solidModes().
ContentColorSwatchButton *ContentColorPaletteSwatches::solidSwatchButton(ContentColorMode mode) const
{
    for (ContentColorSwatchButton *swatch : m_solidSwatches) {
        if (swatch->mode() == mode)
            return swatch;
    }
    return nullptr;
}

// ---- The two forms -----------------------------------------------------------------------------------

void ContentColorPaletteSwatches::buildSwatches()
{
    m_autoSwatch
        = autoSwatch([this] { return mode() == ContentColorMode::automatic; }, [this] { selectAuto(); });
    for (const ContentColorMode each : solidModes()) {
        m_solidSwatches.append(solidSwatch(
            each, [this, each] { return mode() == each; }, [this, each] { return m_hoveredSwatch == each; },
            [this, each](bool hovered) {
                // A leave clears the hover only if this swatch still holds it. When charcoal's
                // enter arrives before black's leave, m_hoveredSwatch stays charcoal.
                if (hovered)
                    setHoveredSwatch(each);
                else if (m_hoveredSwatch == each)
                    setHoveredSwatch(std::nullopt);
            },
            [this, each] { selectSolid(each); }));
    }
    // The colour shows as soon as one is bound or the mode is custom; before that the button draws
    // its placeholder. If the mode is custom but no colour is bound, the remembered colour is
    // shown.
    m_customSwatch = customSwatch([this] { return shownCustomColor(); },
        [this] { return customSolidColor().has_value() || mode() == ContentColorMode::custom; },
        [this] { return mode() == ContentColorMode::custom; }, [this] { return m_hoveredCustom; },
        [this](bool hovered) { setHoveredCustom(hovered); }, [this] { selectCustom(); });
    if (!m_compact) {
        for (ContentColorSwatchButton *swatch : m_solidSwatches)
            swatch->setToolTip(displayName(swatch->mode()));
    }
}

QWidget *ContentColorPaletteSwatches::makeAutoTitle(int leadingInset)
{
    auto *description = new QWidget;
    description->setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(description);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new BackgroundPaletteText(
        autoDescription(), kit::Font::systemFont(11), BackgroundPaletteText::Style::secondary));
    row->addWidget(new ColorDisclosureInfoButton(ColorDisclosureContext::automatic), 0, Qt::AlignVCenter);
    row->addStretch(1);
    QWidget *title = stack({ new BackgroundPaletteText(categoryTitle(Category::automatic), titleFont(),
                                 BackgroundPaletteText::Style::primary),
                               description },
        2);
    // The full form passes 0, because its header insets the title itself; the compact form has no
    // header and needs the box.
    return leadingInset > 0 ? box(title, leadingInset) : title;
}

// Creates the editor and its well but places neither. It has to run before the loop that puts
// m_customColorEditor into a group, and each form calls it once.
void ContentColorPaletteSwatches::makeCustomColorEditor(int leadingInset, int trailingInset)
{
    auto *editor = new CustomColorEditor(leadingInset, trailingInset);
    m_well = new ContentColorWell(*this);
    m_customColorRow = editor->addWellRow(kit::tr("Color"), m_well);
    m_customColorEditor = editor;
}

void ContentColorPaletteSwatches::buildCompact()
{
    const int overhang = int(rowOverhang(true));
    // The rows begin at the picker's edge and include the overhang, so the labels are moved in by
    // it as well: an overhang of 6 would give 6 + 8 = 14.
    const int labelInset = overhang + int(compactLabelInset);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(compactSpacing));

    m_rows[size_t(Category::automatic)] = new ContentColorSwatchRow({ m_autoSwatch }, true);
    m_rows[size_t(Category::solid)] = new ContentColorSwatchRow(m_solidSwatches, true);
    m_rows[size_t(Category::custom)] = new ContentColorSwatchRow({ m_customSwatch }, true);

    makeCustomColorEditor(labelInset, overhang);

    for (const Category category : kCategories) {
        // Each group is its title, then its row; the custom group ends with the colour editor.
        QList<QWidget *> group;
        if (category == Category::automatic)
            group.append(makeAutoTitle(labelInset));
        else
            group.append(box(new BackgroundPaletteText(
                                 categoryTitle(category), titleFont(), BackgroundPaletteText::Style::primary),
                labelInset));
        group.append(m_rows[size_t(category)]);
        if (category == Category::custom)
            group.append(m_customColorEditor);
        layout->addWidget(stack(group, int(compactGroupSpacing)));
    }
}

void ContentColorPaletteSwatches::buildFull()
{
    const int overhang = int(rowOverhang(false));
    // Counted from the picker's edge, overhang included: an overhang of 6 would give 6 + 20 = 26.
    const int contentInset = overhang + int(fullContentInset);
    const int margin = int(ContentColorSwatchButton::shadowMargin);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(fullSpacing));
    // Spare height stays below the sections instead of being spread between them.
    layout->setAlignment(Qt::AlignTop);

    auto *solidRow = new ContentColorSwatchRow(m_solidSwatches, false);
    // The only row of this form. The automatic and custom swatches stand alone in boxes, so row()
    // returns null for those two categories.
    m_rows[size_t(Category::solid)] = solidRow;
    // The row goes with the picker, so what it asks of the picker later is still there.
    solidRow->centreSelectionWhenShown(
        [this] { return isSolidSwatch(mode()) ? solidSwatchButton(mode()) : nullptr; }, scrollDelay,
        scrollDuration);

    makeCustomColorEditor(contentInset, overhang);

    for (const Category category : kCategories) {
        QWidget *title = category == Category::automatic
            ? makeAutoTitle(0)
            : new BackgroundPaletteText(
                categoryTitle(category), titleFont(), BackgroundPaletteText::Style::primary);
        QWidget *content = nullptr;
        switch (category) {
        case Category::automatic:
            // The button's shadow margin is taken off the inset, so the button starts that much
            // before the editor's inset: 26 with a margin of 4 gives 22.
            content = box(m_autoSwatch, contentInset - margin);
            break;
        case Category::solid:
            content = solidRow;
            break;
        case Category::custom:
            content = stack({ box(m_customSwatch, contentInset - margin), m_customColorEditor }, 8);
            break;
        }
        auto *section = new ContentColorPaletteSection(*this, category, title, content, overhang);
        m_sections[size_t(category)] = section;
        // Not animated: m_expandedCategory was taken from the bound mode in the constructor, so
        // the right section is open from the start.
        section->setOpen(category == m_expandedCategory, false);
        layout->addWidget(section);
    }
}
