// A made-up institution, record by record or whole. Every builder gives a valid record that fits
// the others; change what matters to you, then store it.
//
//   store_catalogues(context);
//   const CustomerRecord ana = customer(7);
//   const LoanRecord loan = loan_of(ana, 1);
//   store(context, loan_parameters(), ana, loan, loan_payment(loan, Date(20260310), units(5000)));
//
// Whatever cannot be stored throws.
#pragma once

#include "support/builders/catalogues.h"
#include "support/builders/customers.h"
#include "support/builders/exports.h"
#include "support/builders/generator.h"
#include "support/builders/monitoring.h"
#include "support/builders/movements.h"
#include "support/builders/operations.h"
#include "support/builders/parameters.h"
#include "support/builders/registrations.h"
#include "support/builders/storing.h"
#include "support/builders/teller.h"
