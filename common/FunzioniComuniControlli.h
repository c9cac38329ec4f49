#pragma once
// Checks of Italian VAT numbers and tax codes, the Italian bank account codes
// (CIN, BBAN) and the IBAN check digits, the search of a VAT number already
// in the registries, and the classes of the gift VAT codes 8xx and 9xx.
#include <QString>

namespace FunzioniComuni {

// An acceptable Italian VAT number: empty (after trimming), or eleven
// characters that read as a number whose last digit is the check digit.
bool VerificaPartitaIva(const QString &partitaIva);
// An acceptable Italian tax code of a person: empty (after trimming), or
// sixteen letters and digits, in any case, without a digit among the first
// six, ending with their check letter. Letters standing for digits
// (omocodia) are read as the check letter reads them.
bool VerificaCodiceFiscale(const QString &codiceFiscale);

// The check letter (CIN) of an Italian account: of the digits of ABI and CAB
// (five each) and of the last twelve digits and letters of the account
// number, letters read in upper case.
QString CalcolaCIN(const QString &abi, const QString &cab, const QString &contoCorrente);
// The Italian BBAN, 23 characters: the CIN, ABI and CAB of five digits, and
// the account's digits and letters (upper-cased; the last twelve when there
// are more) filled with zeros in front to twelve.
QString CalcolaBBAN(const QString &abi, const QString &cab, const QString &contoCorrente);
// The first four characters of the IBAN: the country code and the two check
// digits of ISO 13616 (ISO 7064 mod 97-10) for that BBAN; the full IBAN is
// that text followed by the BBAN. Letters count in upper case, and characters
// other than letters and digits are left out.
QString CalcolaIBAN(const QString &bban, const QString &codiceNazione);
// A whole IBAN (its first four characters `iban`, then `bban`) that passes
// the ISO 13616 check: letters and digits only, a country code of two
// letters, the check digits those of the rest.
bool VerificaIBAN(const QString &iban, const QString &bban);

// A customer (kind "F": a supplier) with exactly that VAT number exists.
bool CercaPartitaIva(const QString &tipo, const QString &partitaIva);
// A record with that VAT number exists among the customers ("C"), suppliers
// ("F"), other contacts ("A") or agents ("G"); false for any other kind.
bool CercaPartitaIvaAnagrafiche(const QString &tipo, const QString &partitaIva);

// Classes of the VAT code, first rewritten as three digits in the caller's
// variable; the rate is that of the base code 0xx, read only when the first
// digit matches.
bool IvaClasse8Esente(QString &codiceIva);        // 8xx with rate 0
bool IvaClasse9Esente(QString &codiceIva);        // 9xx with rate 0
bool IvaClasse89Imponibile(QString &codiceIva);   // 8xx or 9xx with a rate

} // namespace FunzioniComuni
