#pragma once

#include <QByteArray>
#include <QVariantMap>
#include <functional>

// Turns a label layout and the values of one label into the bytes the
// printer takes. Box labels are composed from stored template layouts; the
// returns only need this narrow view of it, so the composition can change
// without them. A layout that cannot be composed throws std::exception with
// the operator's text.
using LabelComposer = std::function<QByteArray(qint64 idLayout, const QVariantMap &params)>;
