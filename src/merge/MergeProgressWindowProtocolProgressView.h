#pragma once

#include "merge/MergeContentView.h"

#include "core/ProgressWindowProtocol.h"

#include <QElapsedTimer>

class QProgressBar;

// The page the merge controller reports its long work on the main thread to (the backup, reading
// a GEDCOM file). It redraws its texts and indicator at most five times a second, letting the
// event loop run for 0.02 seconds each time; a new headline or icon is drawn at once. It offers
// no cancelling.
class MergeProgressWindowProtocolProgressView : public MergeContentView, public ProgressWindowProtocol
{
    Q_OBJECT
public:
    MergeProgressWindowProtocolProgressView(const QRect &frame, MergeController *mergeController,
                                            QWidget *parent = nullptr);

    bool shouldAddCancelButton() const override { return false; }

    void open() override {}
    void close() override {}
    void setProgress(float progress) override;
    float progress() const override;
    void setHeadlineTextString(const QString &text) override;
    void setInformativeTextString(const QString &text) override;
    void setProgressTextUnderIndicator(const QString &text) override;
    void setIcon(const QImage &icon) override;
    void setCancelAction(CancelAction) override {}
    void setCancelTarget(QObject *) override {}

    int redrawCount() const { return m_redraws; }
    QLabel *headlineText() const { return m_headline; }
    QLabel *informativeText() const { return m_informative; }
    QLabel *progressText() const { return m_progressText; }
    QProgressBar *indicator() const { return m_indicator; }

private:
    void updateProgressIfNeeded();
    void redraw(QWidget *view);

    QProgressBar *m_indicator = nullptr;
    QLabel *m_headline = nullptr;
    QLabel *m_informative = nullptr;
    QLabel *m_progressText = nullptr;
    QLabel *m_icon = nullptr;
    QElapsedTimer m_lastUpdate;
    float m_value = 0;
    int m_redraws = 0;
    bool m_redrawing = false;
};
