#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class DatePickerController;
class QMenu;
class QToolButton;

// The two pull-down menus under a picker page with which the user adds qualifying words before
// (prefixes) and after (suffixes) a date. The words are grouped by language; several may be
// chosen. The chosen words live only in the target, under the keys the page names.
class DatePickerSheetPrefixesAndSuffixesControl : public QWidget
{
    Q_OBJECT
public:
    DatePickerSheetPrefixesAndSuffixesControl(const QRect &frame,
                                              DatePickerController *andTargetToSetPrefixAndSuffix,
                                              const QString &andKeyToGetOrSetPrefixesArray,
                                              const QString &andKeyToGetOrSetSuffixesArray,
                                              QWidget *parent = nullptr);
    ~DatePickerSheetPrefixesAndSuffixesControl() override;
    void teardown();

    void updatePulldownMenus();
    QToolButton *prefixesPullDownButton() const { return m_prefixesButton; }
    QToolButton *suffixesPullDownButton() const { return m_suffixesButton; }
    // The first element equal to the string when case is ignored, or a null string.
    static QString doesArrayContainStringCaseInsensitive(const QStringList &array,
                                                         const QString &string);
    // Toggles the word (a null word is the none item), as choosing a menu item does.
    void toggleWord(const QString &word, bool suffixes);

private:
    void updatePulldownButton(QToolButton *button, const QStringList &selected, bool isSuffixes);

    DatePickerController *m_target = nullptr;
    QString m_prefixesKey;
    QString m_suffixesKey;
    QToolButton *m_prefixesButton = nullptr;
    QToolButton *m_suffixesButton = nullptr;
};
