#pragma once

#include <QAccessibleInterface>

// What an assistive tool sees of a list: Qt's own view of the list (a table of one cell
// per row, which Qt does not let us extend), with the list's selection style added to its
// state: in extended selection the list says it is multi-selectable. Every other question
// goes to Qt's view, which stays in the accessibility cache beside this one and goes with
// it.
class ListBoxAccessible : public QAccessibleInterface {
public:
    explicit ListBoxAccessible(QAccessibleInterface* qtView);
    ~ListBoxAccessible() override;

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

private:
    QAccessibleInterface* m_qtView { nullptr };
    QAccessible::Id m_qtViewId { 0 };
};
