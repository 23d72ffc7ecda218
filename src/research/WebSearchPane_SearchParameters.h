/*
 * Declares the form half of the web search pane. Its widgets are the source for searchDictionary,
 * whose WebSearchInformation is the same type the search engines take to build an address and a
 * form body. In the other direction, fillInfoFromPerson carries a person's data into the form, and
 * the web view calls it after handling a context menu write so that the form follows the person.
 */
#pragma once

#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "research/BaseSearchEngine.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class Person;

// The search form: the engine, the names and the birth and death dates and places, and the
// search button. Fields the chosen engine cannot use are greyed out, keeping their text. The
// chosen engine is the preference "selectedSearchEngineIndex" (its tag; 7 the first time).
class WebSearchPane_SearchParameters : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    static inline const QString SelectedSearchEngineIndexKey = QStringLiteral("selectedSearchEngineIndex");
    static constexpr int DefaultSearchEngineIndex = 7;

    explicit WebSearchPane_SearchParameters(FunctionPaneContainerView *containerView);
    ~WebSearchPane_SearchParameters() override;

    QString subViewDisplayName() const override;
    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 12; }
    bool manuallyCreateContentView() override;
    QVariant defaultValueForKey(const QString &key) const override;

    const BaseSearchEngine *currentSearchEngineClass() const;
    void searchEngineChanged();
    WebSearchInformation searchDictionary() const;
    void searchNow();
    // The web view hands over the result of its currentlySelectedPerson, which is null when no
    // person is chosen, so null has to be accepted here.
    void fillInfoFromPerson(const Person *person);

    QComboBox *searchEnginesPopUpButton() const { return m_searchEnginesPopUpButton; }
    QLineEdit *firstNameField() const { return m_firstNameField; }
    QLineEdit *middleNameField() const { return m_middleNameField; }
    QLineEdit *lastNameField() const { return m_lastNameField; }
    QLineEdit *birthDateNameField() const { return m_birthDateNameField; }
    QLineEdit *birthPlaceNameField() const { return m_birthPlaceNameField; }
    QLineEdit *deathDateNameField() const { return m_deathDateNameField; }
    QLineEdit *deathPlaceNameField() const { return m_deathPlaceNameField; }
    QPushButton *searchButton() const { return m_searchButton; }

private:
    // A QPointer is null until it is assigned and again once its widget is destroyed. The
    // accessors above can therefore return null, and callers need to test the result.
    QPointer<QComboBox> m_searchEnginesPopUpButton;
    QPointer<QLineEdit> m_firstNameField;
    QPointer<QLineEdit> m_middleNameField;
    QPointer<QLineEdit> m_lastNameField;
    QPointer<QLineEdit> m_birthDateNameField;
    QPointer<QLineEdit> m_birthPlaceNameField;
    QPointer<QLineEdit> m_deathDateNameField;
    QPointer<QLineEdit> m_deathPlaceNameField;
    QPointer<QPushButton> m_searchButton;
};
