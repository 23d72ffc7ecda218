#pragma once

#include "entry/PersonGroupSelectionView.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class SliceController;

// The base of the pages of the slicing sheets: a full-size view for one request of the slice
// controller. The sheet asks it for the buttons of its bottom bar (made once and kept) and
// whether Cancel belongs there, and tells it when it was swapped in and out.
class SliceContentView : public QWidget
{
    Q_OBJECT
public:
    SliceContentView(const QRect &frame, SliceController *sliceController, QWidget *parent = nullptr);
    ~SliceContentView() override;

    SliceController *sliceController() const { return m_sliceController; }
    virtual QList<QPushButton *> leftAlignedBottomButtons() { return {}; }
    virtual QList<QPushButton *> rightAlignedBottomButtons() { return {}; }
    virtual bool shouldAddCancelButton() const { return true; }
    virtual void willBeRemoved() {}
    virtual void wasAdded() {}
    virtual void teardown();

    // A push button with the title and action, sized to fit and 20 points wider.
    QPushButton *bottomButtonWithTitle(const QString &title, const std::function<void()> &action);
    QColor backgroundColor() const;
    // A text of the core's table "CoreSlice".
    static QString text(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    virtual void layoutSubviews() {}
    // The common layout of the progress and end pages: header and message centred.
    QLabel *makeHeader();
    QLabel *makeMessage();

private:
    SliceController *m_sliceController;
    bool m_tornDown = false;
};

// The person chooser: the two lists with the sheet's texts and the commit button, enabled
// exactly while someone is chosen and disabled again by the commit.
class SlicePersonGroupSelectionView : public SliceContentView, public PersonGroupSelectionViewDelegateProtocol
{
    Q_OBJECT
public:
    SlicePersonGroupSelectionView(const QRect &frame, SliceController *sliceController, QWidget *parent = nullptr);
    PersonGroupSelectionView *personGroupSelectionView() const { return m_selectionView; }
    QString commitButtonText() const { return m_commitButtonText; }
    void setCommitButtonText(const QString &text) { m_commitButtonText = text; }
    QPushButton *commitButton() const { return m_commitButton; }
    QList<QPushButton *> rightAlignedBottomButtons() override;
    // What the commit button does with the chosen persons instead of handing them to the
    // controller at once (a question first); the handler answers them later or never.
    void setCommitHandler(std::function<void(const ObjectList &persons)> handler) { m_commitHandler = std::move(handler); }
    void commit();
    // Gives the commit button back after a commit that was not carried out.
    void commitDeclined();
    void selectionChanged(PersonGroupSelectionView *view) override;
    void teardown() override;

protected:
    void layoutSubviews() override;

private:
    PersonGroupSelectionView *m_selectionView = nullptr;
    std::function<void(const ObjectList &)> m_commitHandler;
    QString m_commitButtonText;
    QPointer<QPushButton> m_commitButton;
};

// Progress of the run: a header, the status, an indicator from 0 to 100 and the progress
// text. While the core keeps the main thread busy it redraws at most every 0.2 seconds.
class SliceProgressView : public SliceContentView
{
    Q_OBJECT
public:
    SliceProgressView(const QRect &frame, SliceController *sliceController, QWidget *parent = nullptr);
    bool shouldAddCancelButton() const override { return false; }
    void setHeaderText(const QString &text);
    void setProgress(double level);
    void setSliceStatus(const QString &text);
    void setSliceProgress(const QString &text);
    QProgressBar *sliceProgressIndicator() const { return m_indicator; }
    QLabel *headerTextField() const { return m_header; }
    QLabel *sliceStatusTextField() const { return m_status; }
    QLabel *sliceProgressTextField() const { return m_progress; }
    int redrawCount() const { return m_redraws; }

private:
    void updateProgressIfNeeded();

    QLabel *m_header = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_progress = nullptr;
    QProgressBar *m_indicator = nullptr;
    QElapsedTimer m_lastUpdate;
    int m_redraws = 0;
};

// The end of an export: Close, and Open to open the new family tree.
class SliceExportSubtreeFinishedView : public SliceContentView
{
    Q_OBJECT
public:
    SliceExportSubtreeFinishedView(const QRect &frame, SliceController *sliceController, QWidget *parent = nullptr);
    bool shouldAddCancelButton() const override { return false; }
    QList<QPushButton *> rightAlignedBottomButtons() override;
    QLabel *headerTextField() const { return m_header; }
    QLabel *messageTextField() const { return m_message; }
    QPushButton *closeButton() const { return m_closeButton; }
    QPushButton *openExportedSubtreeButton() const { return m_openButton; }

private:
    QLabel *m_header = nullptr;
    QLabel *m_message = nullptr;
    QPointer<QPushButton> m_closeButton;
    QPointer<QPushButton> m_openButton;
};

// The end of a removal: Close.
class SliceRemoveSubtreeFinishedView : public SliceContentView
{
    Q_OBJECT
public:
    SliceRemoveSubtreeFinishedView(const QRect &frame, SliceController *sliceController, QWidget *parent = nullptr);
    bool shouldAddCancelButton() const override { return false; }
    QList<QPushButton *> rightAlignedBottomButtons() override;
    QLabel *headerTextField() const { return m_header; }
    QLabel *messageTextField() const { return m_message; }
    QPushButton *closeButton() const { return m_closeButton; }

private:
    QLabel *m_header = nullptr;
    QLabel *m_message = nullptr;
    QPointer<QPushButton> m_closeButton;
};
