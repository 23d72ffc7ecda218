#pragma once

#include "panes/BaseSheet.h"

#include <QList>
#include <QPointer>

class Person;
class PersonRelativesSelectionView;
class PersonRelativesSelectionViewDelegateProtocol;
class QPushButton;

// The sheet around a relatives selection view: the view fills the content, its buttons the
// bottom bar (left group from the left edge, right group from the right edge, 15 points in and
// 8 apart). No header bar: the view's own header names the person.
class PersonRelativesSelectionSheet : public BaseSheet
{
    Q_OBJECT
public:
    PersonRelativesSelectionSheet(Person *person, int personRelativesSelectionMode,
                                  PersonRelativesSelectionViewDelegateProtocol *delegate,
                                  QObject *parent = nullptr);
    ~PersonRelativesSelectionSheet() override;

    QString nibName() const override { return QStringLiteral("PersonRelativesSelectionSheet"); }
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(800, 400 + BottomBarHeight); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                              int titleBarHeight) const override;
    static constexpr int BottomBarHeight = 48;

    PersonRelativesSelectionView *personRelativesSelectionView() const { return m_view; }
    void updateBottomButtons();
    void removeBottomButtons();
    const QList<QPointer<QPushButton>> &rightAlignedBottomButtons() const { return m_right; }

    void close(QObject *sender = nullptr) override;
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeBottomButtons();

    QPointer<PersonRelativesSelectionView> m_view;
    QPointer<QWidget> m_bottomBar;
    QList<QPointer<QPushButton>> m_left;
    QList<QPointer<QPushButton>> m_right;
    bool m_tornDown = false;
};
