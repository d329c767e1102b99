#pragma once
// The tabbed notebook. Before a page change takes effect OnChange is asked with the new page
// and may refuse it; a refused change leaves the notebook on its page.
#include <QTabWidget>
#include <functional>

class TNoteBook : public QTabWidget {
    Q_OBJECT
public:
    explicit TNoteBook(QWidget *parent = nullptr);
    std::function<void(int newPage, bool &allowChange)> OnChange;
    // Ctrl+PageDown and Ctrl+PageUp step to the next and the previous page by the very step
    // Ctrl+Tab and Ctrl+Shift+Tab take, OnChange's refusal included. True when the key was one
    // of them.
    bool stepPageFor(int key, Qt::KeyboardModifiers modifiers);

private:
    int m_current = -1;
    bool m_reverting = false;
};
