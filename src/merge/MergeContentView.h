#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QLabel;
class MergeController;

// The base of every page of the merge sheets: a full-size view made for one request of the
// merge controller, answering the controller directly. The sheet asks it for the buttons of its
// bottom bar (made once by the page and kept, so the same buttons come back every time) and
// whether Cancel and the status line belong there.
class MergeContentView : public QWidget
{
    Q_OBJECT
public:
    MergeContentView(const QRect &frame, MergeController *mergeController, QWidget *parent = nullptr);
    ~MergeContentView() override;

    MergeController *mergeController() const { return m_mergeController; }

    virtual QList<QPushButton *> leftAlignedBottomButtons() { return {}; }
    virtual QList<QPushButton *> rightAlignedBottomButtons() { return {}; }
    virtual bool shouldAddCancelButton() const { return true; }
    virtual bool shouldShowStatusMessage() const { return false; }
    // The end pages' Done: the controller closes the sheet.
    void done();
    virtual void willBeRemoved() {}
    virtual void wasAdded() {}
    // Safe to call twice; subclasses release their own things and call it last.
    virtual void teardown();

    QColor backgroundColor() const;
    QColor separatorsColor() const { return m_separatorsColor; }
    int contentHeight() const { return height(); }
    // A rounded push button sized to its title and 20 points wider; the page keeps it.
    QPushButton *bottomButtonWithTitle(const QString &title, const std::function<void()> &action);

    // Texts of the core's merge table.
    static QString text(const QString &key);
    // The look of the three-column question pages: header titles, and the two sides.
    static QFont questionHeaderFont();
    static QColor questionLeftSideColor();
    static QColor questionRightSideColor();

protected:
    // Called once by the subclass's constructor: builds the views in code.
    virtual void setupSubviews() {}
    virtual void layoutSubviews() {}
    virtual void updateColors();
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool isTornDown() const { return m_tornDown; }

    // The common layout of the choice and end pages: a header, a description, the page's own
    // content in the middle and a warning line; built by buildStandardLayout().
    void buildStandardLayout(QWidget *content);
    QLabel *headerLabel() const { return m_header; }
    QLabel *descriptionLabel() const { return m_description; }
    QLabel *warningLabel() const { return m_warning; }

private:
    MergeController *m_mergeController = nullptr;
    QColor m_separatorsColor;
    QLabel *m_header = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_warning = nullptr;
    QList<QPointer<QPushButton>> m_buttons;
    bool m_tornDown = false;
};
