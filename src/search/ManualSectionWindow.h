#pragma once

#include <QPointer>
#include <QWidget>

class QTextBrowser;

// A small window showing one section of the program's manual, by its name. The section's
// title and text come from the string table "ManualSections" ("_Manual_<section>_Title",
// "_Manual_<section>_Text", the text in simple HTML). One window per section is kept open.
class ManualSectionWindow : public QWidget
{
    Q_OBJECT
public:
    static ManualSectionWindow *openManualForSection(const QString &section, QWidget *parent = nullptr);

    QString section() const { return m_section; }
    QTextBrowser *textView() const { return m_textView; }

private:
    ManualSectionWindow(const QString &section, QWidget *parent);

    QString m_section;
    QTextBrowser *m_textView = nullptr;
};
