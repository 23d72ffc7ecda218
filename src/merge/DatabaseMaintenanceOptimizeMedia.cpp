/*
 * Recompresses the pictures of the tree while showing progress, and can be stopped between
 * pictures. After the sheet appears a short timer leads to delayedStartCompress(), which counts
 * the candidates, asks for confirmation and hands the work to BulkChangeGuard; finish() then shows
 * the result and gives the Close button back. Events are processed during the run, so the dialog
 * may vanish at that point, and the code checks a QPointer before touching members again.
 * m_started keeps the run to one per dialog, and m_stopRequested carries the Stop click into the
 * progress handler.
 */
#include "merge/DatabaseMaintenanceOptimizeMedia.h"

#include "core/maintenance/DatabaseMediaRecompressor.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "merge/BulkChangeGuard.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

DatabaseMaintenanceOptimizeMedia::DatabaseMaintenanceOptimizeMedia(ManagedObjectContext *context,
                                                                   const QString &databasePath, QObject *parent)
    : DatabaseMaintenanceBaseDialog(context, parent), m_databasePath(databasePath)
{
}

// Takes the path from the context's package controller; without a context or a controller the path
// stays empty.
DatabaseMaintenanceOptimizeMedia::DatabaseMaintenanceOptimizeMedia(ManagedObjectContext *context, QObject *parent)
    : DatabaseMaintenanceOptimizeMedia(context,
                                       context && context->coreDataPackageController()
                                           ? context->coreDataPackageController()->packagePath()
                                           : QString(),
                                       parent)
{
}

void DatabaseMaintenanceOptimizeMedia::buildContent(QVBoxLayout *layout)
{
    QWidget *content = layout->parentWidget();
    m_statusText = new QLabel(text(QStringLiteral("_DatabaseMaintenanceOptimizeMedia_ExaminingStatusText")), content);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setWordWrap(true);
    layout->addWidget(m_statusText);
    m_progressIndicator = new QProgressBar(content);
    m_progressIndicator->setObjectName(QStringLiteral("progressIndicator"));
    // A range of 0 to 0 makes Qt show a moving busy bar, as the total is not known yet. The
    // progress handler later sets the real range.
    m_progressIndicator->setRange(0, 0);
    m_progressIndicator->setTextVisible(false);
    m_progressIndicator->setMaximumHeight(8);
    layout->addWidget(m_progressIndicator);
    layout->addStretch();
}

QList<QPushButton *> DatabaseMaintenanceOptimizeMedia::bottomButtons()
{
    m_stopButton = makeButton(text(QStringLiteral("_DatabaseMaintenanceOptimizeMedia_StopButton")),
                              &DatabaseMaintenanceOptimizeMedia::stop);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    // Stop has no effect before the work runs, so it is enabled only there.
    m_stopButton->setEnabled(false);
    return {m_stopButton};
}

void DatabaseMaintenanceOptimizeMedia::sheetDidAppear()
{
    DatabaseMaintenanceBaseDialog::sheetDidAppear();
    // Close stays disabled while pictures are examined and recompressed; finish() enables it
    // again.
    if (closeButton())
        closeButton()->setEnabled(false);
    // The dialog is drawn before the pictures are looked at.
    QPointer<DatabaseMaintenanceOptimizeMedia> self(this);
    QTimer::singleShot(StartDelayMSecs, this, [self] {
        if (self)
            self->delayedStartCompress();
    });
}

void DatabaseMaintenanceOptimizeMedia::stop()
{
    // Only sets a flag. The progress handler sees it at its next call, so the picture in hand is
    // not interrupted.
    m_stopRequested = true;
    if (m_stopButton)
        m_stopButton->setEnabled(false);
}

void DatabaseMaintenanceOptimizeMedia::finish(const QString &status)
{
    if (m_progressIndicator)
        m_progressIndicator->hide();
    if (m_stopButton)
        m_stopButton->setEnabled(false);
    if (closeButton()) {
        closeButton()->setEnabled(true);
        closeButton()->setDefault(true);
    }
    if (m_statusText)
        m_statusText->setText(status);
}

// Despite its name, this returns the number of pictures recompressed. The number examined goes to
// evaluatedMedia, which may be null.
int DatabaseMaintenanceOptimizeMedia::compressAndReturnTotalAnalyzedMedia(int *evaluatedMedia)
{
    ManagedObjectContext *context = this->context();
    DatabaseMediaRecompressor recompressor(context ? context->coreDataPackageController() : nullptr);
    QPointer<DatabaseMaintenanceOptimizeMedia> self(this);
    // Returning false tells the recompressor to stop, either because Stop was clicked or because
    // the dialog no longer exists.
    recompressor.setProgressHandler([self](int done, int total) {
        if (!self)
            return false;
        if (self->m_progressIndicator) {
            self->m_progressIndicator->setRange(0, total);
            self->m_progressIndicator->setValue(done);
        }
        if (self->m_statusText)
            self->m_statusText->setText(
                text(QStringLiteral("_DatabaseMaintenanceOptimizeMedia_ProgressStatusText")).arg(done).arg(total));
        // Keeps the dialog drawn and the Stop button answering between pictures.
        QCoreApplication::processEvents();
        // The pointer is tested again because the events just processed may have destroyed the
        // dialog.
        return self && !self->m_stopRequested;
    });
    const int recompressed = recompressor.recompressMedia();
    if (evaluatedMedia)
        *evaluatedMedia = recompressor.evaluatedMedia();
    // The run can end with the dialog gone; the count is still returned, but no member may be
    // written.
    if (!self)
        return recompressed;
    // An error while saving takes precedence; otherwise the failures are joined, one per line, and
    // an empty text means there is nothing to add to the status.
    m_failureText = !recompressor.saveError().isEmpty() ? recompressor.saveError()
                                                        : recompressor.failures().join(QLatin1Char('\n'));
    return recompressed;
}

void DatabaseMaintenanceOptimizeMedia::delayedStartCompress()
{
    ManagedObjectContext *context = this->context();
    if (m_started || !context)
        return;
    m_started = true;
    int examined = 0;
    // A separate recompressor only looks for candidates here, so the question can name both
    // numbers and is skipped when there is nothing to do.
    const int candidates =
        int(DatabaseMediaRecompressor(context->coreDataPackageController()).mediaToRecompress(&examined).size());
    if (candidates == 0) {
        // Same text as after a real run: 0 recompressed, and all the examined pictures counted as
        // left alone.
        finish(text(QStringLiteral("_DatabaseMaintenanceOptimizeMedia_DoneStatusText")).arg(0u).arg(uint(examined)));
        return;
    }
    QPointer<DatabaseMaintenanceOptimizeMedia> self(this);
    BulkChangeGuard::Request request;
    request.window = sheet();
    request.context = context;
    request.message = text(QStringLiteral("_DatabaseMaintenanceOptimizeMedia_ConfirmHeadline"));
    request.informative =
        text(QStringLiteral("_DatabaseMaintenanceOptimizeMedia_ConfirmInformative")).arg(candidates).arg(examined);
    // The change cannot be taken back, so no undo action name is set.
    request.undoable = false;
    request.work = [self] {
        if (!self)
            return;
        self->m_stopButton->setEnabled(true);
        // Replaces the examining text until the first progress call brings real numbers.
        self->m_statusText->setText(text(QStringLiteral("_DatabaseMaintenanceOptimizeMedia_ProgressStatusText"))
                                        .arg(0)
                                        .arg(0));
        int evaluated = 0;
        const int recompressed = self->compressAndReturnTotalAnalyzedMedia(&evaluated);
        if (!self)
            return;
        // The second number is the pictures left as they were: 40 examined and 12 recompressed
        // gives 12 and 28. The subtraction comes before the conversion to unsigned, so the
        // examined count must not be the smaller one.
        QString status = text(QStringLiteral("_DatabaseMaintenanceOptimizeMedia_DoneStatusText"))
                             .arg(uint(recompressed))
                             .arg(uint(evaluated - recompressed));
        if (self->m_stopRequested)
            status += QLatin1Char(' ') + text(QStringLiteral("_DatabaseMaintenanceOptimizeMedia_StoppedStatusText"));
        if (!self->m_failureText.isEmpty())
            status += QStringLiteral("\n\n") + self->m_failureText;
        self->finish(status);
    };
    // After a change the work has already set its own status; this covers only the case where
    // nothing was changed, and makes the sheet closable again.
    request.finished = [self](bool changed) {
        if (self && !changed)
            self->finish(text(QStringLiteral("_DatabaseMaintenanceOptimizeMedia_NothingChangedStatusText")));
    };
    BulkChangeGuard::run(request);
}
