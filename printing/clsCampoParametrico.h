#pragma once
// One placement of a variable of a user-defined layout while it is printed:
// where, in which font, and how its value is masked and aligned.
#include <QString>

class clsCampoParametrico {
public:
    QString Maschera;                         // number mask, "" for none
    int Lunghezza = 0;                        // width in characters for the alignments 1 to 3
    int Allineamento = 0;                     // 0 as it is, 1 left, 2 right, 3 centred; any other prints nothing
    QString Valore;                           // the value being printed
    bool Italico = false;
    bool Grassetto = true;
    float Dimensione = 9;
    QString NomeCarattere = QStringLiteral("Courier New");
    double Y = 0;                             // millimetres from the layout's origin
    double x = 0;
    QString NomeCampo;
};
