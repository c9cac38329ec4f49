#pragma once
// Where to stop a run whose file steps were recorded (sistema::ImpostaGuasto):
// every rename, before and after, and the first, middle and last write of
// each file written. `P` has the step (`passo`) and the file (`file`).
#include "sistema.h"
#include <QVector>

template <typename P> QVector<int> puntiDiArresto(const QVector<P> &p)
{
    QVector<int> k;
    for (int i = 0; i < p.size();) {
        if (p[i].passo != sistema::Passo::Scrittura) {
            k << i++;
            continue;
        }
        int fine = i;
        while (fine + 1 < p.size() && p[fine + 1].passo == sistema::Passo::Scrittura && p[fine + 1].file == p[i].file)
            ++fine;
        for (int j : {i, (i + fine) / 2, fine})
            if (!k.contains(j))
                k << j;
        i = fine + 1;
    }
    return k;
}
