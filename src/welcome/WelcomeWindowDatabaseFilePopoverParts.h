#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The pieces the database file popovers of the welcome window share: the content layout, the
// header with the document icon, the database name and secondary texts, and the final sizing.
class WelcomeWindowDatabaseFilePopoverParts
{
public:
    // The vertical layout of a popover's content, with its margins and spacing.
    static QVBoxLayout *contentLayout(QWidget *content);
    // The header row: the document icon at its top left; the caller adds the texts beside it.
    static QHBoxLayout *headerWithDocumentIcon(QWidget *content);
    // A template image drawn in the text colour of the appearance in use at drawing time.
    static QLabel *templateImageLabel(const QString &imageName, int side, QWidget *parent);
    // The header with the cloud logo.
    static QHBoxLayout *headerWithCloudLogo(QWidget *content);
    // The header of the small popovers: an icon (the cloud logo or the document icon), the
    // database name and a wrapped informative text below it.
    static void addNameAndInformativeHeader(QVBoxLayout *layout, QWidget *content, bool cloudLogo,
                                            const QString &name, const QString &informative);
    // The popover's button row: the optional left button, space, and the default button.
    static void addButtonRow(QVBoxLayout *layout, QPushButton *leftButton, QPushButton *defaultButton);
    // The database name in the header's large, semibold type.
    static QLabel *nameLabel(const QString &name, QWidget *content);
    // A label in the secondary text colour.
    static QLabel *secondaryLabel(const QString &text, QWidget *parent);
    // Gives the content the size it needs at no less than its minimum width.
    static void sizeToFit(QWidget *content);
};
