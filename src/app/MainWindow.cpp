#include "MainWindow.h"

#include "AppDefaultsKeys.h"
#include "MyDocument.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

MainWindow::MainWindow(MyDocument *document, QWidget *parent)
    : QMainWindow(parent)
    , m_document(document)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(900, 600);
}

MainWindow::~MainWindow()
{
    teardown();
}

void MainWindow::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_document = nullptr;
}

void MainWindow::initializeContent()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(40, 40, 40, 40);
    auto *icon = new QLabel(central);
    icon->setPixmap(
        QPixmap::fromImage(ImageCatalog::imageNamed(QStringLiteral("DocIcon"), QSize(96, 96))));
    icon->setAlignment(Qt::AlignCenter);
    m_titleLabel = new QLabel(central);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_detailLabel = new QLabel(central);
    m_detailLabel->setAlignment(Qt::AlignCenter);
    m_detailLabel->setWordWrap(true);
    layout->addStretch(1);
    layout->addWidget(icon);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_detailLabel);
    m_personList = new QListWidget(central);
    m_personList->setMaximumWidth(420);
    m_personList->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_personList, 0, Qt::AlignHCenter);
    m_contentArea = new QWidget(central);
    new QVBoxLayout(m_contentArea);
    layout->addWidget(m_contentArea);
    layout->addStretch(1);
    setCentralWidget(central);
    updateContent();
}

void MainWindow::updateContent()
{
    if (!m_document || !m_titleLabel || !m_detailLabel)
        return;
    const QString name = m_document->displayName();
    setWindowTitle(m_document->isDocumentEdited()
                       ? name + QStringLiteral(" — ") + L10n::app("_MainWindow_EditedSuffix")
                       : name);
    m_titleLabel->setText(name);
    int persons = 0;
    int families = 0;
    if (DocumentPackage *package = m_document->coreDataPackageController()) {
        persons = package->numberOfPersons();
        families = package->numberOfFamilies();
    }
    m_detailLabel->setText(L10n::app("_MainWindow_TreeSummaryFormat")
                               .arg(QLocale().toString(persons), QLocale().toString(families)));
    if (m_personList) {
        m_personList->clear();
        if (DocumentPackage *package = m_document->coreDataPackageController())
            m_personList->addItems(package->personNames(MaximumListedPersons));
        m_personList->setVisible(m_personList->count() > 0);
    }
}

QString MainWindow::stringFromRect(const QRect &rect)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

bool MainWindow::rectFromString(const QString &text, QRect *rect)
{
    // "{{x, y}, {width, height}}"
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*\{\s*\{\s*(-?\d+(?:\.\d+)?)\s*,\s*(-?\d+(?:\.\d+)?)\s*\}\s*,)"
                       R"(\s*\{\s*(\d+(?:\.\d+)?)\s*,\s*(\d+(?:\.\d+)?)\s*\}\s*\}\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const double values[4] = {match.captured(1).toDouble(), match.captured(2).toDouble(),
                              match.captured(3).toDouble(), match.captured(4).toDouble()};
    for (double v : values) {
        if (v > 1e6 || v < -1e6)
            return false;
    }
    if (values[2] < 1 || values[3] < 1)
        return false;
    if (rect)
        *rect = QRect(qRound(values[0]), qRound(values[1]), qRound(values[2]), qRound(values[3]));
    return true;
}

QRect MainWindow::rectClampedToScreens(const QRect &rect)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return {};
    // The screen the frame overlaps most, else the primary one.
    QScreen *best = nullptr;
    qint64 bestArea = -1;
    for (QScreen *screen : screens) {
        const QRect overlap = screen->availableGeometry().intersected(rect);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    if (bestArea <= 0)
        best =
            QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen() : screens.first();
    const QRect available = best->availableGeometry();
    QRect result = rect;
    result.setWidth(qMin(rect.width(), available.width()));
    result.setHeight(qMin(rect.height(), available.height()));
    if (result.right() > available.right())
        result.moveRight(available.right());
    if (result.bottom() > available.bottom())
        result.moveBottom(available.bottom());
    if (result.left() < available.left())
        result.moveLeft(available.left());
    if (result.top() < available.top())
        result.moveTop(available.top());
    return result;
}

void MainWindow::placeWindowForFile(const QString &filePath)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (!filePath.isEmpty()) {
        const QString key = AppDefaultsKeys::WindowPositionOfFileFormat.arg(filePath);
        QRect saved;
        if (defaults.hasValue(key) && rectFromString(defaults.stringForKey(key), &saved)) {
            const QRect clamped = rectClampedToScreens(saved);
            if (!clamped.isEmpty()) {
                setGeometry(clamped);
                return;
            }
        }
    }
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QSize size = this->size();
    size.setWidth(qMax(size.width(), int(0.7 * available.width())));
    size.setHeight(qMax(size.height(), int(0.7 * available.height())));
    size = size.boundedTo(available.size());
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(available.center());
    setGeometry(frame);
}

void MainWindow::saveFrameForFile(const QString &filePath) const
{
    if (filePath.isEmpty())
        return;
    UserDefaults::standardUserDefaults().setString(
        AppDefaultsKeys::WindowPositionOfFileFormat.arg(filePath), stringFromRect(geometry()));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_closeConfirmed || !m_document || m_document->isTornDown()) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The document decides; it closes this window when it may go.
    event->ignore();
    QPointer<MyDocument> document = m_document;
    document->canCloseDocument([document](bool shouldClose) {
        if (shouldClose && document)
            document->close();
    });
}
