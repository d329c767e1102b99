#pragma once
// Message boxes and questions that no window owns. A box kept on a handler's stack, or given a
// window for parent, dies with that window when the window is closed and freed while the box
// shows (a chart closed under its own message), and is then freed a second time. These are made
// here without a parent, shown through the modal seam the caller hands in, and deleted here.
#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

struct MessageBoxSpec {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;         // shown as text, never as markup: file names, board and system texts
    QString objectName;   // what a test answers the box by
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // The button Enter presses; none set leaves the box's own choice.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The window the box is about: shown over it while it is on show, never owned by it.
    QWidget *over = nullptr;
};

// Shows the box modally and returns the button pressed; a box closed without a button gives its
// escape button's (No of a Yes/No question), or 0 when it has none. The seam is taken by value:
// the caller that holds it may be gone when the box closes.
int showMessageBox(std::function<int(QDialog *)> showModal, const MessageBoxSpec &spec);
