#pragma once

#include <QColor>
#include <QLatin1String>
#include <QObject>
#include <QPointer>

class QColorDialog;

namespace kit {

// The application's one colour picker: a non-modal colour dialog without buttons, whose colour applies
// as it changes. It posts on NotificationCenter::defaultCenter(), with itself as object:
// colorDidChangeNotification when its colour changes, didBecomeKeyNotification when it becomes the
// active window. Created on first use; lives for the process. Main thread only.
class ColorPanel : public QObject
{
public:
    static constexpr QLatin1String colorDidChangeNotification { "NSColorPanelColorDidChangeNotification" };
    static constexpr QLatin1String didBecomeKeyNotification { "NSWindowDidBecomeKeyNotification" };

    static ColorPanel &shared();
    // The shared panel when it was created, else none (asking does not create it).
    static ColorPanel *existing();

    QColor color() const;
    void setColor(const QColor &color);

    // Shows the panel and makes it the active window; with movesToActiveSpace() it comes to the
    // workspace in view even when it is open on another one.
    void show();
    void hide();
    bool isVisible() const;

    // Kept above ordinary windows.
    bool isFloating() const;
    void setFloating(bool floating);
    // Hidden while the application is not active.
    bool hidesOnDeactivate() const { return m_hidesOnDeactivate; }
    void setHidesOnDeactivate(bool hides) { m_hidesOnDeactivate = hides; }
    bool movesToActiveSpace() const { return m_movesToActiveSpace; }
    void setMovesToActiveSpace(bool moves) { m_movesToActiveSpace = moves; }

    // Whether the panel offers an opacity control. Each user sets what it needs when it opens the panel:
    // the setting stays as the last user left it.
    bool showsAlpha() const;
    void setShowsAlpha(bool shows);

    // The object the panel's colour changes are meant for: the control that opened it last. Several
    // controls observe the panel; each takes a change only while it is the owner. Cleared when the
    // owner is destroyed.
    QObject *owner() const { return m_owner; }
    void setOwner(QObject *owner) { m_owner = owner; }

    QColorDialog *dialog() const { return m_dialog; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ColorPanel();
    ~ColorPanel() override;

    QColorDialog *m_dialog = nullptr;
    QPointer<QObject> m_owner;
    bool m_hidesOnDeactivate = true;
    bool m_movesToActiveSpace = false;
};

} // namespace kit
