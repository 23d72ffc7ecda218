#pragma once

#include <QString>

class QWidget;

// The answer of a control whose function this version does not have yet: a short alert saying
// so, instead of doing nothing. Posts ShownNotification (user info "feature": the feature's
// name) before it opens, so that tests can see which control answered.
namespace UnavailableFeatureAlert {

inline const QString ShownNotification = QStringLiteral("UnavailableFeatureAlertShown");

// Opens the alert modal for the window of parent (application-modal without one), naming the
// feature as the control does ("User Guide", "Backup Settings").
void show(QWidget *parent, const QString &featureName);

} // namespace UnavailableFeatureAlert
