/*
 * Builds two text-only pull-down buttons, one for prefixes and one for suffixes, and turns a menu
 * choice into a change of the string list that the target stores under the matching key. The
 * chosen words are not cached here: a rebuild reads both lists from the target, fills the menus
 * and sets the check marks and the counts in the titles. A choice travels from the menu's
 * triggered signal through a queued call to toggleWord, which reads the list, changes it, writes
 * it back and rebuilds both menus. Once teardown has cleared the target, rebuilding and toggling
 * do nothing.
 */
#include "DatePickerSheetPrefixesAndSuffixesControl.h"

#include "core/dates/DateParser.h"
#include "core/dates/DatePickerController.h"
#include "core/reports/LocalizationManager.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QSet>
#include <QToolButton>

DatePickerSheetPrefixesAndSuffixesControl::DatePickerSheetPrefixesAndSuffixesControl(
    const QRect &frame, DatePickerController *target, const QString &prefixesKey,
    const QString &suffixesKey, QWidget *parent)
    : QWidget(parent), m_target(target), m_prefixesKey(prefixesKey), m_suffixesKey(suffixesKey)
{
    setGeometry(frame);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto makeButton = [this, layout](bool suffixes) {
        auto *button = new QToolButton(this);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMenu(new QMenu(button));
        // The menu is rebuilt after a choice, so the choice is handled once the menu is done
        // with the chosen item.
        connect(button->menu(), &QMenu::triggered, this, [this, suffixes](QAction *action) {
            // The word is copied out now because the rebuild clears the menu and deletes its
            // actions before anyone could ask again. With this control as context object, a call
            // still pending at its destruction is dropped.
            const QString word = action->data().toString();
            QMetaObject::invokeMethod(this, [this, word, suffixes] { toggleWord(word, suffixes); },
                                      Qt::QueuedConnection);
        });
        layout->addWidget(button);
        return button;
    };
    m_prefixesButton = makeButton(false);
    m_suffixesButton = makeButton(true);
    updatePulldownMenus();
}

DatePickerSheetPrefixesAndSuffixesControl::~DatePickerSheetPrefixesAndSuffixesControl()
{
    teardown();
}

void DatePickerSheetPrefixesAndSuffixesControl::teardown()
{
    // A toggle that is still queued finds no target and returns without writing.
    m_target = nullptr;
    m_prefixesKey.clear();
    m_suffixesKey.clear();
}

QString DatePickerSheetPrefixesAndSuffixesControl::doesArrayContainStringCaseInsensitive(
    const QStringList &array, const QString &string)
{
    for (const QString &element : array)
        if (element.compare(string, Qt::CaseInsensitive) == 0)
            return element;
    // Callers test isNull, so a null string means absent, while an empty element that matches
    // comes back as empty but not null.
    return QString();
}

void DatePickerSheetPrefixesAndSuffixesControl::updatePulldownMenus()
{
    if (!m_target)
        return;
    updatePulldownButton(m_prefixesButton, m_target->stringArrayForKey(m_prefixesKey), false);
    updatePulldownButton(m_suffixesButton, m_target->stringArrayForKey(m_suffixesKey), true);
}

void DatePickerSheetPrefixesAndSuffixesControl::updatePulldownButton(QToolButton *button,
                                                                     const QStringList &selected,
                                                                     bool isSuffixes)
{
    QMenu *menu = button->menu();
    menu->clear();
    const QString title = L10n::core(isSuffixes ? QStringLiteral("_DatePicker_SuffixesMenuItem")
                                                : QStringLiteral("_DatePicker_PrefixesMenuItem"),
                                     QStringLiteral("CoreDateParser"));
    button->setText(L10n::core("_DatePicker_CountSuffix", "CoreDateParser")
                        .arg(title)
                        .arg(selected.size()));
    // This item carries no data, so choosing it hands toggleWord a null word, which empties the
    // list.
    QAction *none = menu->addAction(L10n::core("_Common_None", "CoreCommon"));
    none->setCheckable(true);
    none->setChecked(selected.isEmpty());

    const QStringList languages =
        LocalizationManager::allAvailableDateLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
            UserDefaults::standardUserDefaults().stringForKey(
                DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier),
            LocalizationManager::defaultDateLocalizationIdentifier(), QStringLiteral("en"));
    // A word shared by several languages appears once, under the first language that has it: with
    // the order A, B and "ca." in both, B's group leaves it out. This comparison respects case,
    // unlike the one for the check marks.
    QSet<QString> listed;
    for (const QString &language : languages) {
        QStringList words = isSuffixes ? DateParser::estimateSuffixesForLanguageIdentifier(language)
                                       : DateParser::estimatePrefixesForLanguageIdentifier(language);
        words.erase(std::remove_if(words.begin(), words.end(),
                                   [&](const QString &w) { return listed.contains(w); }),
                    words.end());
        // A language whose words were all listed before gets no separator and no header.
        if (words.isEmpty())
            continue;
        menu->addSeparator();
        QAction *header = menu->addAction(LocalizationManager::localizationNameForIdentifier(language));
        header->setEnabled(false);
        for (const QString &word : words) {
            QAction *item = menu->addAction(word);
            item->setData(word);
            item->setCheckable(true);
            item->setChecked(!doesArrayContainStringCaseInsensitive(selected, word).isNull());
            listed.insert(word);
        }
    }
}

void DatePickerSheetPrefixesAndSuffixesControl::toggleWord(const QString &word, bool suffixes)
{
    if (!m_target)
        return;
    const QString &key = suffixes ? m_suffixesKey : m_prefixesKey;
    QStringList words = m_target->stringArrayForKey(key);
    if (!word.isEmpty()) {
        // The stored spelling is removed, not the menu's: with "About" stored, choosing "about"
        // takes "About" out.
        const QString present = doesArrayContainStringCaseInsensitive(words, word);
        if (!present.isNull())
            words.removeOne(present);
        else
            words.append(word);
    } else {
        words.clear();
    }
    m_target->setStringArrayForKey(key, words);
    // The count and the check marks come from the target's list, so the rebuild must follow the
    // write.
    updatePulldownMenus();
}
