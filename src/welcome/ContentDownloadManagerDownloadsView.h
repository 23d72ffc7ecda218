#pragma once

#include "core/content/ContentDownloadManager.h"

#include <QFont>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class ContentDownloadManagerDownloadsPackageInformationView;

// The list of content packages with their downloads: a title, a subtitle or the manager's reason
// why nothing can be listed, and a scrolling list of package views in the manager's order. Joins
// the manager's delegates in start and leaves them in teardown.
class ContentDownloadManagerDownloadsView : public QWidget, public ContentDownloadManagerDelegate
{
    Q_OBJECT
public:
    ContentDownloadManagerDownloadsView(const QRect &frame, const std::optional<QSet<QString>> &packageIdentifiersToFilter,
                                        QWidget *parent = nullptr);
    ~ContentDownloadManagerDownloadsView() override;

    void setDisplayTitle(const QString &title) { m_displayTitle = title; }
    QString displayTitle() const { return m_displayTitle; }
    void setDisplaySubTitle(const QString &subTitle) { m_displaySubTitle = subTitle; }
    QString displaySubTitle() const { return m_displaySubTitle; }
    void setHasBorderedScrollView(bool bordered) { m_bordered = bordered; }
    bool hasBorderedScrollView() const { return m_bordered; }
    // The manager the list shows; the shared one unless set before start (tests).
    void setManager(ContentDownloadManager *manager) { m_manager = manager; }
    ContentDownloadManager *manager() const { return m_manager; }

    void start();
    void update();
    int requiredMaximumHeightForWidth(int width);
    void teardown();

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *subTitleLabel() const { return m_subTitleLabel; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QScrollArea *scrollView() const { return m_scrollView; }
    const QVector<ContentDownloadManagerDownloadsPackageInformationView *> &packageInformationViews() const
    {
        return m_packageViews;
    }

    // Labels of the three views: made when the text is not empty and there is none, removed when
    // the text became empty; an existing label keeps its text.
    static void updateLabel(QLabel *&label, QWidget *parent, const QString &text, const QFont &font, bool secondary);
    // The height of the label at the width, rounded up.
    static int labelHeight(const QLabel *label, int width);
    static QFont systemFont(double pointSizeDelta, QFont::Weight weight);

    void contentDownloadManagerPackagesHaveBeenChanged(ContentDownloadManager *manager) override;
    bool contentDownloadManagerWantsToDisplayError(ContentDownloadManager *manager, const Error &error) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int layoutForWidth(int width, int height, bool reallySetFrames);

    std::optional<QSet<QString>> m_identifiers;
    QString m_displayTitle, m_displaySubTitle;
    bool m_bordered = true;
    bool m_started = false;
    ContentDownloadManager *m_manager = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    QLabel *m_errorLabel = nullptr;
    QScrollArea *m_scrollView = nullptr;
    QWidget *m_documentView = nullptr;
    QVector<ContentDownloadManagerDownloadsPackageInformationView *> m_packageViews;
};
