#pragma once
// The program's application object: the errors of the database engine and of
// the print engine that no handler caught are shown with their number and
// description, and the program goes on.
#include "Applicazione.h"
#include "ErroreStampa.h"
#include "daoerror.h"

using ApplicazioneKestroNova = forms::Applicazione<dao::DaoError, printing::ErroreStampa>;
