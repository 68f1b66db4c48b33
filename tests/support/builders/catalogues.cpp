#include "support/builders/catalogues.h"

#include "support/builders/customers.h"
#include "support/builders/storing.h"

namespace vermalia::builders {
namespace {

struct OperationKind {
  std::string_view code;
  std::string_view description;
  std::string_view module;
  std::string_view subtype;
  char operation_class = kInCash;
};

constexpr OperationKind kOperationKinds[] = {
    {kContributionPayment, "PAGO DE APORTES", kContributionsModule, "01"},
    {kSavingsDeposit, "DEPOSITO EN AHORROS", kSavingsModule, "01"},
    {kLoanPayment, "PAGO DE PRESTAMO", kLoansModule, "12"},
    {kLoanPaymentByTransfer, "PAGO POR TRANSFERENCIA", kLoansModule, "12", kByTransfer},
    {kCounterPayment, "PAGO EN VENTANILLA", kOperationsModule, "90"},
    {kCurrencyPurchase, "COMPRA DE MONEDA", kExchangeModule, "01"}};

DocumentTypeEntry document_type(std::string_view type, std::string_view description,
                                std::string_view class_code) {
  DocumentTypeEntry entry;
  entry.set(DocumentTypeEntry::document_type, type);
  entry.set(DocumentTypeEntry::description, description);
  entry.set(DocumentTypeEntry::class_code, class_code);
  return entry;
}

template <class Layout, class Code>
Layout described(Code code_field, std::string_view code, std::string_view description) {
  auto entry = of_institution<Layout>();
  entry.set(code_field, code);
  entry.set(Layout::description, description);
  return entry;
}

void store_system(const Context& context) {
  store(context, institution(), mail_settings(), office("000"), office(kHomeOffice), office("002"),
        office("003"), office(kDistantOffice, kDistantLocality));
  PrinterRecord printer;
  printer.fill(PrinterRecord::owner, '0');
  printer.set(PrinterRecord::printer_name, "VENTANILLA");
  store_in(context, kOfficePrinters, printer);
  store_in(context, kOfficeFormPrinters, printer);
}

void store_places(const Context& context, std::string_view locality, std::string_view name) {
  std::string reported = "00000000";
  for (size_t levels = 1; levels <= 3; ++levels) {
    const std::string place = locality_to_level(locality, levels);
    reported.replace(2 * levels, 2, locality.substr(4 * levels - 2, 2));
    store(context, location(place, name), locality_code(place, reported));
  }
}

void store_customer_catalogues(const Context& context) {
  store(context, customer_type(kPersonType, CustomerTypeRecord::kPerson, "PERSONA NATURAL"),
        customer_type(kCompanyType, CustomerTypeRecord::kCompany, "EMPRESA"),
        customer_type(kExemptType, "03", "ENTIDAD PUBLICA"), country(kHomeCountry, "ANDALIA", "AN"),
        country("0002", "BOREALIA", "BO"));
  store_places(context, kHomeLocality, "VILLA SERENA");
  store_places(context, kDistantLocality, "PUERTO LEJANO");

  using Classification = ClassificationRecord;
  auto trader = described<Classification>(Classification::classification_code, kClassification,
                                          "TRABAJADOR INDEPENDIENTE");
  trader.set(Classification::score, 25);
  store(context, trader,
        described<Ovrma15Record>(Ovrma15Record::occupation_code, kOccupation, "COMERCIANTE"));

  constexpr std::string_view kRetail = "VENTA AL POR MENOR";
  auto retail = described<Ovrma10Record>(Ovrma10Record::local_code, kActivity, kRetail);
  retail.set(Ovrma10Record::report_code, "0004711");
  retail.set(Ovrma10Record::value, 1);
  store(
      context, retail,
      described<EconomicActivityRecord>(EconomicActivityRecord::activity_code, kActivity, kRetail));
}

void store_operations(const Context& context) {
  for (const OperationKind& kind : kOperationKinds) {
    store(context, operation_type(kind.code));
    if (kind.operation_class != kInCash) continue;
    store_in(context, kRegisteredOperations,
             report_code<Ovrma12Record>(kind.code, "01", kind.description));
  }
  store(context, deductible_charge_type());
  // One export goes by the movement's class, the others by its operation type.
  store_in(context, kLoanOperationCodes, report_code("00012", "0009", "PAGO DE CREDITO"),
           report_code(kLoanPayment, "0009", "PAGO DE CREDITO"));
  store_in(context, kOperationClassCodes, report_code<Ovrma08Record>("00003", "0001", "EFECTIVO"),
           report_code<Ovrma08Record>("00005", "0003", "TRANSFERENCIA"));
  store_in(context, kFundsTypes, report_code<Ovrma13Record>("00003", "1", "EFECTIVO"));
  store_in(context, kFundsOrigins,
           described<Ovrma60Record>(Ovrma60Record::code, "0000001", "INGRESOS DEL NEGOCIO"));
  store_in(context, kPersonTypes,
           described<Ovrma61Record>(Ovrma61Record::code, "0000001", "PERSONA NATURAL"));
}

void store_currency(const Context& context, std::string_view code, std::string_view reported,
                    std::string_view name) {
  auto currency = described<CurrencyRecord>(CurrencyRecord::currency_code, code, name);
  currency.set(CurrencyRecord::alternate_code, code);
  store(context, currency);
  const std::string local = concat("00", code);
  store_in(context, kLoanCurrencyCodes, report_code(local, reported, name));
  store_in(context, kCurrencyTranslations, report_code(local, code, name));
}

}  // namespace

InstitutionRecord institution() {
  auto record = of_institution<InstitutionRecord>();
  record.set(InstitutionRecord::country_code, kHomeCountry);
  return record;
}

OfficeRecord office(std::string_view code, std::string_view locality) {
  auto record = of_institution<OfficeRecord>();
  record.set(OfficeRecord::office_code, code);
  record.set(OfficeRecord::name, concat("AGENCIA ", code));
  record.set(OfficeRecord::locality, locality);
  record.set(OfficeRecord::report_code, concat("AG", code));
  record.set(OfficeRecord::score, 20);
  return record;
}

MailSettingsRecord mail_settings(std::string_view server) {
  auto settings = of_institution<MailSettingsRecord>();
  settings.set(MailSettingsRecord::owner, MailSettingsRecord::kWholeInstitution);
  settings.set(MailSettingsRecord::server_name, server);
  return settings;
}

CustomerTypeRecord customer_type(std::string_view code, std::string_view kind,
                                 std::string_view description) {
  auto type = described<CustomerTypeRecord>(CustomerTypeRecord::type_code, code, description);
  type.set(CustomerTypeRecord::kind, kind);
  type.set(CustomerTypeRecord::document_types[0],
           document_type(kIdentityCard, "DOC. IDENTIDAD", "01"));
  type.set(CustomerTypeRecord::document_types[1], document_type(kTaxCard, "DOC. TRIBUTARIO", "03"));
  return type;
}

CountryRecord country(std::string_view code, std::string_view name, std::string_view nationality) {
  auto record = described<CountryRecord>(CountryRecord::country_code, code, name);
  record.set(CountryRecord::score, 1);
  record.set(CountryRecord::nationality_code, nationality);
  return record;
}

LocationRecord location(std::string_view locality, std::string_view name) {
  auto record = of_institution<LocationRecord>();
  record.set(LocationRecord::locality, locality);
  record.set(LocationRecord::subdivision, kWholeLocality);
  record.set(LocationRecord::name, name);
  record.set(LocationRecord::score, 15);
  return record;
}

LocalityCodeRecord locality_code(std::string_view locality, std::string_view report_code) {
  auto record = of_institution<LocalityCodeRecord>();
  record.set(LocalityCodeRecord::report_code, report_code);
  record.set(LocalityCodeRecord::locality_code, locality);
  record.set(LocalityCodeRecord::integration_code, "0002");
  return record;
}

OperationTypeRecord operation_type(std::string_view code) {
  const auto* kind = std::ranges::find(kOperationKinds, code, &OperationKind::code);
  if (kind == std::end(kOperationKinds)) throw std::invalid_argument("no such operation type");
  auto type =
      described<OperationTypeRecord>(OperationTypeRecord::type_code, code, kind->description);
  type.set(OperationTypeRecord::module_code, kind->module);
  type.set(OperationTypeRecord::subtype, kind->subtype);
  type.set(OperationTypeRecord::operation_class, kind->operation_class);
  return type;
}

void store_catalogues(const Context& context) {
  store_system(context);
  store_customer_catalogues(context);
  store_operations(context);
  store_currency(context, kLocalCurrency, "NAC", "MONEDA NACIONAL");
  store_currency(context, kForeignCurrency, "EXT", "MONEDA EXTRANJERA");
}

}  // namespace vermalia::builders
