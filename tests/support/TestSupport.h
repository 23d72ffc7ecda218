#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

class QMenu;
class QWidget;

namespace TestSupport {

// Points HOME, the XDG folders and TMPDIR at a fresh temporary folder, so that a test never
// reads or writes a user's settings or databases. Call before the application object exists.
void isolateEnvironment();

// The temporary home created by isolateEnvironment().
QString temporaryHome();

// Folder for files a test leaves for a person to look at (screenshots, reports).
QString outputDirectory();

// Renders the widget offscreen into <output>/<name>.png and answers the file's path.
QString grabToPng(QWidget *widget, const QString &name);
// A plain picture of the size in one colour, encoded in the format ("PNG", "JPG").
QByteArray encodedPlainImage(const QSize &size, const char *format);

// What pdftotext reads from a PDF: the first page's size and the box around every word of
// every page, in points from the top left. wordCount is -1 when pdftotext is missing or fails.
struct PdfWords
{
    QSizeF pageSize;
    QRectF bounds;
    int wordCount = -1;
};
PdfWords pdfWords(const QString &pdfPath);
// The text of each page of a PDF as pdftotext reads it, each run of white space made one
// space; empty when pdftotext is missing or fails.
QStringList pdfPageTexts(const QString &pdfPath);

// Path of a fixture below tests/data.
QString fixturePath(const QString &relative);

// The highest resident memory of the process so far, in bytes.
qint64 peakResidentBytes();

// Forces the light or dark appearance (Fusion style with a matching palette, and the
// "appAppearance" default) and announces the change.
void setDarkAppearance(bool dark);

// The popped-up menu on show, or null; and a click on its enabled item of that title (false
// when there is none, the menu then closed).
QMenu *shownMenu();
bool clickShownMenuItem(const QString &title);

// True in a build with the address sanitizer, whose own bookkeeping makes memory figures
// meaningless.
bool runsUnderAddressSanitizer();

} // namespace TestSupport

// Replaces QTEST_MAIN: isolates the environment, then runs the test class with a QApplication.
#define ALR_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char *argv[])                                                              \
    {                                                                                             \
        TestSupport::isolateEnvironment();                                                        \
        QApplication app(argc, argv);                                                             \
        QApplication::setOrganizationName(QStringLiteral("Arborlore"));                           \
        QApplication::setApplicationName(QStringLiteral("Arborlore"));                            \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                  \
        TestObject tc;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        return QTest::qExec(&tc, argc, argv);                                                     \
    }
