#pragma once

#include "publishing/BaseWebSiteExportPublishSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

// Writes the web site, exported for local viewing, as an ISO disc image (ISO 9660 with Joliet
// and Rock Ridge names) that any disc burning program can put on a CD or DVD; burning itself is
// not available here. The image is made by xorriso; the disc's name is its volume name.
class BurnWebSiteExportPublishSheet : public BaseWebSiteExportPublishSheet
{
    Q_OBJECT
public:
    static constexpr int MaximumDiscNameLength = 32;

    explicit BurnWebSiteExportPublishSheet(WebSiteExportController *controller, QObject *parent = nullptr);
    ~BurnWebSiteExportPublishSheet() override;
    static void registerSheet();

    QString nibName() const override { return QStringLiteral("BurnWebSiteExportPublishSheet"); }
    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(0, 0); }
    void teardown() override;

    void startBurn();
    // The volume name for what the user typed: without control characters, at most 32
    // characters, the localized "Family Tree" when nothing is left.
    static QString discNameForText(const QString &typed);
    // The program that writes images ("xorriso"; tests may point it elsewhere).
    static void setImageWriterProgramForTesting(const QString &program);

    QLineEdit *currentCDDVDNameTextField() const { return m_currentCDDVDNameTextField; }
    QPushButton *burnButton() const { return m_burnButton; }
    QPushButton *closeButton() const { return m_closeButton; }

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;
    void sheetWillAppear() override;
    void sheetWillClose() override;

private:
    void setupPanelDidEnd(const QString &imagePath, const QString &folder, const QString &discName);
    void writeImage(const QString &imagePath, const QString &folder, const QString &discName);
    void burnProgressPanelDidFinish(const QString &imagePath, const Error &error);
    void cancelWriting();
    void setControlsEnabled(bool enabled);

    QPointer<QLineEdit> m_currentCDDVDNameTextField;
    QPointer<QPushButton> m_burnButton;
    QPointer<QPushButton> m_closeButton;
    QPointer<QProcess> m_process;
    QString m_partialImagePath;
    QString m_processOutput;
    bool m_canceled = false;
    bool m_tornDownBurn = false;
};
