#pragma once

#include <QJsonObject>
#include <QString>

class BaseEditController;
class EditControllerContentProvider;
class FreeformControlsBaseControlDescription;
class FreeformControlsDescription;

// A description of what an editor shows, as JSON, for tests that compare it with a kept file and
// for looking at an editor without a view: content controllers with their titles, counts,
// placeholders, rows, headers and the controls with identifiers and values.
namespace EditControllerDebugDescription {

QJsonObject descriptionOfContentProvider(const EditControllerContentProvider *provider);
QJsonObject descriptionOfEditController(BaseEditController *controller);
QJsonObject
descriptionOfFreeformControlsDescription(const FreeformControlsDescription *description);
// The class name of a control description ("FreeformControlsTextFieldControlDescription").
QString controlKindName(const FreeformControlsBaseControlDescription *control);
// A text that differs whenever the value does (objects by identity and description).
QString valueFingerprint(const QVariant &value);
// Indented JSON with sorted keys, stable for comparing with a file.
QByteArray toStableJson(const QJsonObject &object);

} // namespace EditControllerDebugDescription
