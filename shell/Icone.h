#pragma once
// The program's own pictures by their resource name: "STAMPA" a printer,
// "OK" a tick.
#include <QIcon>
#include <QString>

namespace shell {

QIcon IconaRisorsa(const QString &nome);

} // namespace shell
