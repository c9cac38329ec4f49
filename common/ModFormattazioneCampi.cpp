#include "ModFormattazioneCampi.h"
#include "daoerror.h"
#include "vb.h"
#include <QGuiApplication>
#include <QPalette>

namespace ModFormattazioneCampi {

QColor ColoreFocus() { return QColor(0xFF, 0xFF, 0xC0); }
QColor ColoreAbilitato() { return QColor(Qt::white); }
QColor ColoreDisabilitato() { return QGuiApplication::palette().color(QPalette::Active, QPalette::Button); }

double ConvertiNumero(const vb::Variant &valore)
{
    if (valore.isNull() || (valore.isString() && valore.toString().isEmpty()))
        return 0;
    double numero = 0;
    if (vb::TryCDbl(valore, numero))
        return numero;
    return vb::Val(valore.toString());
}

QDate DataDaTesto(const QString &testo, short tipo)
{
    if (testo == QLatin1String("__/__/____")) {
        switch (tipo) {
        case DataOggi: return QDate::currentDate();
        case DataInizio: return QDate(1900, 1, 1);
        case DataFine: return QDate(2999, 12, 31);
        default: return QDate(1899, 12, 30);
        }
    }
    const QDateTime data = vb::CDate(testo);
    if (!data.isValid())
        throw dao::DaoError(13, QStringLiteral("Tipo non corrispondente"));
    return data.date();
}

} // namespace ModFormattazioneCampi
