#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace corvanta {

class TrayMenu;

// One line of the tray's menu: its text and state, and what a click on it
// does. The desktop's menu shows a copy of it and passes clicks back.
class TrayEntry : public QObject {
    Q_OBJECT
public:
    enum class Kind { action, separator, submenu };

    explicit TrayEntry(Kind kind, QString text = QString(), QObject *parent = nullptr);

    bool isSeparator() const { return kind_ == Kind::separator; }
    // The menu this entry opens (a submenu entry only; null otherwise).
    TrayMenu *submenu() const { return submenu_; }
    QString text() const { return text_; }
    void setText(const QString &text);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // A hidden entry is not shown at all (and takes no clicks).
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    bool isCheckable() const { return checkable_; }
    void setCheckable(bool checkable);
    bool isChecked() const { return checked_; }
    void setChecked(bool checked);

    // A click. A disabled entry ignores it (the desktop may still pass one
    // on); a checkable entry flips before it announces the click.
    void trigger();

Q_SIGNALS:
    // Text or state changed: the desktop's copy is brought up to date.
    void changed();
    // Clicked; `checked` is the state after the click.
    void triggered(bool checked);

private:
    friend class TrayMenu;
    Kind kind_;
    QString text_;
    TrayMenu *submenu_ = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
    bool checkable_ = false;
    bool checked_ = false;
};

// The tray's menu as this client keeps it, independent of how the desktop
// shows it: the entries in order, owned by the menu.
class TrayMenu : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    TrayEntry *addEntry(const QString &text);
    void addSeparator();
    // An entry that opens a menu of its own, whose entries the caller adds
    // (the desktop's copy is made once, so they are all added before the
    // icon is shown; unused ones are hidden).
    TrayEntry *addSubmenu(const QString &text);
    const QList<TrayEntry *> &entries() const { return entries_; }

Q_SIGNALS:
    // The desktop is about to show the menu.
    void aboutToShow();

private:
    QList<TrayEntry *> entries_;
};

} // namespace corvanta
