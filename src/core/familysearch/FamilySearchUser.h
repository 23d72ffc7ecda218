#pragma once

#include <QString>

// The signed-in FamilySearch user, as the service's current-user answer gives it.
struct FamilySearchUser
{
    QString userID;
    QString treeUserID;
    QString personID; // the user's own person in the FamilySearch tree
    QString displayName;
    QString contactName;
    QString email;

    bool isValid() const { return !userID.isEmpty() || !treeUserID.isEmpty(); }
    QString treeUserIDOrUserID() const { return treeUserID.isEmpty() ? userID : treeUserID; }
};
