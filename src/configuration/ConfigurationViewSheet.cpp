/*
 * Shows an existing panel in a sheet by borrowing its widget. The constructor notes the panel's
 * parent, building the content moves the panel into a margin widget, and teardown() hands it back.
 * A click on a bottom-bar button goes through close(), which turns the button's index into the
 * modal result before the base class closes the sheet. sheetWillAppear() needs the bar and buttons
 * to exist, since it only positions them and redirects the panel's window for sheets.
 */
#include "ConfigurationViewSheet.h"

#include "ConfigurationView.h"
#include "core/configuration/ConfigurationUserInterface.h"
#include "platform/L10n.h"

#include <QPushButton>

ConfigurationViewSheet::ConfigurationViewSheet(ConfigurationView *configurationView,
                                               const QStringList &buttonTitles)
    : m_configurationView(configurationView)
    , m_buttonTitles(buttonTitles)
{
    // Read here because building the content reparents the panel, after which the old parent could
    // no longer be found.
    if (m_configurationView)
        m_previousParent = m_configurationView->parentWidget();
}

ConfigurationViewSheet::~ConfigurationViewSheet()
{
    ConfigurationViewSheet::teardown();
}

QString ConfigurationViewSheet::titleForHeader() const
{
    if (!m_configurationView)
        return {};
    // The first object with a non-empty title names the sheet; untitled ones are skipped.
    for (ConfigurationUserInterface *object :
         m_configurationView->configurationUserInterfaceObjectsToDisplay())
        if (const QString title = object->configurationTitle(); !title.isEmpty())
            return title;
    return {};
}

void ConfigurationViewSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    if (m_configurationView) {
        const QSize size = m_configurationView->size();
        // The extra 20 is the 10-point margin on both sides: a 400 x 300 panel gets a 420 x 320
        // content widget.
        content->resize(size.width() + 20, size.height() + 20);
        m_configurationView->setParent(content);
        m_configurationView->move(10, 10);
        // Qt hides a widget when its parent changes, so the panel has to be shown again.
        m_configurationView->show();
    }
    setContentView(content);

    auto *bar = new QWidget;
    bar->resize(200, 54);
    QStringList titles = m_buttonTitles;
    if (titles.isEmpty())
        titles.append(L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")));
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new QPushButton(titles.at(i), bar);
        // close() reads this index back as the sheet's result, so it must match the title's
        // position in the list.
        button->setProperty("tag", i);
        if (i == 0) {
            // Return through the dialog's default button, so multi-line fields keep it.
            button->setDefault(true);
        } else if (i == 1) {
            button->setShortcut(QKeySequence(Qt::Key_Escape));
        }
        connect(button, &QPushButton::clicked, this, [this, button] { close(button); });
        m_buttons.append(button);
    }
    setBottomBarContentView(bar);
}

QList<QPushButton *> ConfigurationViewSheet::buttons() const
{
    QList<QPushButton *> list;
    for (const auto &b : m_buttons)
        if (b)
            list.append(b);
    return list;
}

void ConfigurationViewSheet::sheetWillAppear()
{
    // The bar has its final width now: buttons from right to left, 14 from the edge, 5 apart.
    QWidget *bar = bottomBarContentView();
    if (!bar)
        return;
    // x is the right edge of the next button. With a bar 400 wide it starts at 386; a size hint of
    // 80 gives a width of 112, so the button starts at 274 and the next one ends at 269.
    int x = bar->width() - 14;
    for (QPushButton *button : buttons()) {
        const QSize hint = button->sizeHint();
        // 48 wider than the title; a push button's size hint already carries 16 of that.
        const int w = hint.width() + 48 - 16;
        button->setGeometry(x - w, (bar->height() - hint.height()) / 2, w, hint.height());
        x -= w + 5;
    }
    if (m_configurationView && sheet())
        m_configurationView->setWindowForSheets(sheet());
}

void ConfigurationViewSheet::close(QObject *sender)
{
    // The result is set before the base class closes the sheet. A sender that is neither a button
    // nor the sheet's window leaves the result untouched.
    if (auto *button = qobject_cast<QPushButton *>(sender))
        setModalSessionResult(button->property("tag").toLongLong());
    else if (sender && sender == sheet() && buttons().size() > 1)
        setModalSessionResult(1); // Escape reached the window itself: the Escape button's answer
    BaseSheet::close(sender);
}

void ConfigurationViewSheet::teardown()
{
    if (m_configurationView) {
        // Cleared only while it still points at this sheet, so a window assigned by someone else
        // in the meantime is kept.
        if (m_configurationView->windowForSheets() == sheet())
            m_configurationView->setWindowForSheets(nullptr);
        m_configurationView->hide();
        // A Qt parent deletes its children, so the panel leaves the content widget before the base
        // class tears down. Clearing the pointer afterwards lets the destructor call teardown()
        // again without touching the panel.
        m_configurationView->setParent(m_previousParent);
        m_configurationView = nullptr;
    }
    BaseSheet::teardown();
}
