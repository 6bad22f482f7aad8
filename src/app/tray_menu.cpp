/*
 * Keeps the state of the tray's entries and builds the tree of menus that hold them. A setter
 * stores a value and emits changed() only if it differs, which is the cue for the displayed copy
 * to refresh. A click comes back through trigger(), which flips a checkable entry and then
 * announces the click.
 */
#include "app/tray_menu.h"

namespace corvanta {

TrayEntry::TrayEntry(Kind kind, QString text, QObject *parent) : QObject(parent), kind_(kind), text_(std::move(text)) {}

void TrayEntry::setText(const QString &text) {
    if (text_ == text)
        return;
    text_ = text;
    Q_EMIT changed();
}

void TrayEntry::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Q_EMIT changed();
}

void TrayEntry::setVisible(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    Q_EMIT changed();
}

void TrayEntry::setCheckable(bool checkable) {
    if (checkable_ == checkable)
        return;
    checkable_ = checkable;
    Q_EMIT changed();
}

void TrayEntry::setChecked(bool checked) {
    if (checked_ == checked)
        return;
    checked_ = checked;
    Q_EMIT changed();
}

void TrayEntry::trigger() {
    if (!enabled_ || !visible_ || isSeparator())
        return;
    // An unchecked entry first emits changed() from setChecked(true), so the copy is already in
    // step when triggered(true) goes out.
    if (checkable_)
        setChecked(!checked_);
    Q_EMIT triggered(checked_);
}

TrayEntry *TrayMenu::addEntry(const QString &text) {
    auto *entry = new TrayEntry(TrayEntry::Kind::action, text, this);
    entries_.append(entry);
    return entry;
}

TrayEntry *TrayMenu::addSubmenu(const QString &text) {
    auto *entry = new TrayEntry(TrayEntry::Kind::submenu, text, this);
    // The submenu is a child of its entry and the entry a child of this menu, so deleting the top
    // menu frees the whole tree.
    entry->submenu_ = new TrayMenu(entry);
    entries_.append(entry);
    return entry;
}

void TrayMenu::addSeparator() {
    entries_.append(new TrayEntry(TrayEntry::Kind::separator, QString(), this));
}

} // namespace corvanta
