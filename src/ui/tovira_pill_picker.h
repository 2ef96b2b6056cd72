#pragma once

#include "ui/tovira_binding.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// `prominent` for windows and panels, the more compact `menu` for the menu-bar panel.
enum class ToviraPillPickerStyle {
    prominent,
    menu,
};

// The segmented control: one pill per option inside a rounded tray; clicking a pill writes its option
// into the binding, also when it is already selected. Holds no selection of its own: the pill whose
// option equals the binding's value shows selected, so a change made elsewhere shows on the next paint.
// The option type is fixed by ToviraPillPicker<T>; this base lays out and draws the pills by index.
class ToviraPillPickerBase : public QWidget
{
    Q_OBJECT

public:
    ToviraPillPickerStyle pillStyle() const { return m_style; }
    // The pills, in option order (plain buttons named by their text).
    QList<QWidget *> pills() const { return m_pills; }
    // The index of the option equal to the binding's value; -1 when none is.
    virtual int selectedIndex() const = 0;
    QSize sizeHint() const override;

    // The metrics of a style, in points.
    struct Metrics
    {
        qreal trayInset;
        qreal trayCornerRadius;
        qreal trayFill;
        qreal trayRim;
        qreal pillHorizontalInset;
        qreal pillVerticalInset;
        qreal pillCornerRadius;
        qreal selectedFill;
        qreal selectedRim;
    };
    static Metrics metrics(ToviraPillPickerStyle style);
    static constexpr qreal pillSpacing = 4;
    static constexpr qreal pillMinimumWidth = 38;
    static constexpr qreal rimWidth = 0.5;

protected:
    ToviraPillPickerBase(ToviraPillPickerStyle style, QWidget *parent);
    // Builds one pill per text, in order.
    void setPillTexts(const QStringList &texts);
    // Writes option `index` into the binding.
    virtual void choose(int index) = 0;

    void paintEvent(QPaintEvent *event) override;

private:
    ToviraPillPickerStyle m_style;
    QList<QWidget *> m_pills;
};

template <typename T> class ToviraPillPicker : public ToviraPillPickerBase
{
public:
    ToviraPillPicker(ToviraBinding<T> selection, QList<T> options, ToviraPillPickerStyle style,
        std::function<QString(const T &)> label, QWidget *parent = nullptr)
        : ToviraPillPickerBase(style, parent)
        , m_selection(std::move(selection))
        , m_options(std::move(options))
    {
        QStringList texts;
        for (const T &option : m_options) {
            texts.append(label(option));
        }
        setPillTexts(texts);
    }

    int selectedIndex() const override
    {
        if (!m_selection.get) {
            return -1;
        }
        const T value = m_selection.get();
        for (int i = 0; i < m_options.size(); ++i) {
            if (m_options.at(i) == value) {
                return i;
            }
        }
        return -1;
    }

protected:
    void choose(int index) override
    {
        if (m_selection.set && index >= 0 && index < m_options.size()) {
            m_selection.set(m_options.at(index));
        }
        update();
    }

private:
    ToviraBinding<T> m_selection;
    QList<T> m_options;
};
