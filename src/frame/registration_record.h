// The registration of one cash transaction, with the three people who take part in it.
#pragma once

#include <array>

#include "fields/record.h"

namespace vermalia {

enum class Role {
  performer,  // physically carries the transaction out
  orderer,    // orders it
  beneficiary,
};

inline constexpr std::array kRoles{Role::performer, Role::orderer, Role::beneficiary};

struct IdentityDocument : Record<20> {
  static constexpr Text<0, 2> type{};
  static constexpr Text<2, 18> number{};
};

// One participant. Where a code is declared as text, a new registration has it blank, not zero.
struct PersonBlock : Record<598> {
  static constexpr Text<0, 40> first_surname{};
  static constexpr Text<40, 40> second_surname{};
  static constexpr Text<80, 40> given_names{};
  static constexpr Text<120, 7> occupation_code{};
  static constexpr Text<127, 80> occupation{};
  static constexpr Digits<207, 4> number_after_occupation{};
  static constexpr Text<211, 60> address{};
  static constexpr Text<271, 20> address_number{};
  static constexpr Digits<291, 4> location_code_1{};
  static constexpr Digits<295, 4> location_code_2{};
  static constexpr Digits<299, 4> location_code_3{};
  static constexpr Digits<303, 4> number_after_location{};
  static constexpr Text<291, 16> locality{};  // those four numbers together
  static constexpr Text<307, 10> phone{};
  // YYYYMMDD when stored, but DDMMYYYY while a registration is being built.
  static constexpr Digits<317, 8> birth_date{};
  static constexpr Text<325, 20> nationality{};
  static constexpr Digits<345, 7> person_type_code{};
  static constexpr Text<352, 7> economic_activity_code{};
  static constexpr Text<359, 80> economic_activity{};
  static constexpr Text<439, 7> position_code{};
  static constexpr Text<446, 80> position_held{};
  static constexpr Digits<526, 11> tax_document_number{};
  static constexpr Char<537> exposed_person_flag{};  // a tie to a politically exposed person
  static constexpr Digits<538, 7> number_after_flag{};
  static constexpr Digits<545, 2> relationship_code{};
  static constexpr Text<547, 50> exposed_person_name{};
  static constexpr Char<597> exposed_person_active{};  // whether that person still holds it

  // The two flags about a politically exposed person say yes or no; a new block says no to both.
  // A tie flag that holds anything but no counts as a tie.
  static constexpr char kYes = 'S';
  static constexpr char kNo = 'N';

  // The beneficiary's block has a further field between these two.
  static constexpr Text<0, 439> head{};
  static constexpr Text<439, 159> tail{};
};

struct RegistrationRecord : Record<2312> {
  static constexpr Text<0, 97> key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 60> all_documents{};
  static constexpr Repeated<4, 3, encoding::Group<IdentityDocument>> documents{};
  static constexpr DisplayDate<64> operation_date{};
  static constexpr DisplayTime<72> operation_time{};
  static constexpr Digits<80, 6> transaction_number{};
  static constexpr Digits<86, 6> operation_type_code{};
  static constexpr Digits<92, 3> module_code{};
  static constexpr Digits<95, 2> operation_class{};
  static constexpr Text<97, 25> operation_type_description{};
  static constexpr Digits<122, 3> office_code{};
  static constexpr Text<125, 3> currency_code{};
  static constexpr Char<128> reported_funds_type{};
  static constexpr Digits<129, 2> reported_operation_type{};  // "99": see `operation_type_text`
  static constexpr Text<131, 40> operation_type_text{};
  static constexpr Digits<171, 7> funds_origin_code{};
  static constexpr Text<178, 80> funds_type_text{};
  static constexpr Char<258> operation_scope{};
  static constexpr Text<259, 4> origin_country_code{};
  static constexpr Text<263, 4> destination_country_code{};
  static constexpr Char<267> intermediation_flag{};
  static constexpr Char<268> channel_code{};
  static constexpr Text<269, 40> other_description{};
  static constexpr DisplayAmount<309> transaction_amount{};
  static constexpr DisplayDecimal<324, 15, 5> exchange_rate{};
  static constexpr DisplayAmount<339> local_amount{};

  // The three person blocks. Use `person` and `set_person`.
  static constexpr Repeated<354, 3, encoding::Text<PersonBlock::head.kWidth>, 598> person_heads{};
  static constexpr Text<793, 159> performer_tail{};
  static constexpr Text<1391, 159> orderer_tail{};
  static constexpr Text<1989, 100> beneficiary_reserved{};
  static constexpr Text<2089, 159> beneficiary_tail{};

  static constexpr Text<2248, 30> account_number{};
  static constexpr Char<2278> form_mark{};
  static constexpr DisplayDate<2279> accum_date{};
  static constexpr Char<2287> accum_mark{};
  static constexpr Digits<2288, 6> involved_entity_code{};
  static constexpr Text<2294, 2> selection_code{};  // only ever set by the caller
  static constexpr Packed<2296, 8> user_id{};
  static constexpr Packed<2301, 8> station_id{};
  static constexpr Char<2306> stamp_mark{};
  static constexpr PackedDate<2307> working_date{};
  static constexpr Text<2296, 16> stamps{};  // those four together

  // The scope, the intermediation and the channel. Any other value means abroad, through an
  // intermediary, and by other means.
  static constexpr char kNational = '1';
  static constexpr char kNoIntermediary = '2';
  static constexpr char kAtTheCounter = '1';

  // The form mark.
  static constexpr char kUnprinted = 'N';
  static constexpr char kPrinted = 'S';
  // The accumulation mark, which is blank in a new registration.
  static constexpr char kIndividual = 'M';
  static constexpr char kAccumulated = 'A';  // part of the beneficiary's monthly total
  // The stamp mark.
  static constexpr char kUnstamped = '0';
  static constexpr char kStamped = '1';
  static constexpr char kTakenIntoTotal = '8';  // of a monthly total that reached its threshold

  // The alternate keys, each after the institution.
  static constexpr int kByPerformer = 1;
  static constexpr int kByOrderer = 2;
  static constexpr int kByBeneficiary = 3;
  static constexpr int kByDate = 4;
  static constexpr int kByBeneficiaryAndDate = 5;
  static constexpr int kByDateAndTransaction = 6;

  bool has_participants() const { return !is_blank((*this)[all_documents]); }
  bool involves_an_entity() const { return !is_all(text(involved_entity_code), '0'); }

  const IdentityDocument& document(Role role) const { return (*this)[documents[index(role)]]; }
  IdentityDocument& document(Role role) { return group(documents[index(role)]); }

  PersonBlock person(Role role) const {
    PersonBlock block;
    block.set(PersonBlock::head, (*this)[person_heads[index(role)]]);
    block.set(PersonBlock::tail, (*this)[tail_of(role)]);
    return block;
  }
  void set_person(Role role, const PersonBlock& block) {
    set(person_heads[index(role)], block[PersonBlock::head]);
    set(tail_of(role), block[PersonBlock::tail]);
  }

  // One field of one participant, as a field of the registration.
  template <class Encoding>
  static constexpr Field<kSize, Encoding> of(Role role, Field<PersonBlock::kSize, Encoding> field) {
    constexpr size_t kTail = PersonBlock::tail.offset;
    if (field.offset < kTail) return {person_heads[index(role)].offset + field.offset};
    return {tail_of(role).offset + field.offset - kTail};
  }

 private:
  static constexpr size_t index(Role role) { return static_cast<size_t>(role); }
  static constexpr Field<kSize, encoding::Text<PersonBlock::tail.kWidth>> tail_of(Role role) {
    if (role == Role::performer) return performer_tail;
    if (role == Role::orderer) return orderer_tail;
    return beneficiary_tail;
  }
};

}  // namespace vermalia
