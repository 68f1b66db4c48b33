#include "institution.h"

#include "account.h"
#include "qort/host.h"

namespace example {

// The back office has no programs of its own: the host finds the library's for it.
Institution::Institution(CommonArea& common_area)
    : common(common_area), back_office_(*qort_platform(), {}), context_{back_office_, common} {
  store_catalogues(context_);
  store_parameters(context_, march(1), march(31));
  for (const CustomerRecord& saver : {ana, luis, rosa}) {
    book(saver, profile_of(saver), account_of(saver));
  }
  book(shop, profile_of(shop), loan, application_of(loan));
}

void Institution::choose(std::string_view option, Date day) {
  common.set(CommonArea::process_title, option);
  common.set(CommonArea::working_date, day);
  common.set(CommonArea::error_flag, '0');
}

void Institution::expect_no_error() const {
  expect("the error flag", common[CommonArea::error_flag], '0');
  expect("the message code", common[CommonArea::message_code], 0);
}

}  // namespace example
