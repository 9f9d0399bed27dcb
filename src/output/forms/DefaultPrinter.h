#pragma once

#include "output/PrintLayout.h"

class QPrinter;

// Prints the listing of the source on the system's default printer in one
// job. Throws JukoraError "No default printer is set up" when the printing
// system names none, and "The printer NAME refused the job" when CUPS says
// that queue does not accept jobs (nothing is sent then); see PrintListingOn
// for a job refused on the way.
void PrintListingOnDefaultPrinter(const PrintSource& source);

// Prints the listing on a printer known by name. Throws JukoraError "The
// printer NAME refused the job" when the painter cannot begin on it or it
// refuses a page; a refused job is aborted, so nothing of it is printed.
void PrintListingOn(QPrinter& printer, const QString& name, const PrintSource& source);
