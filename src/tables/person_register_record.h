// What was last registered of a person who took part in a cash transaction.
#pragma once

#include "fields/record.h"
#include "frame/registration_record.h"
#include "tables/stamps.h"

namespace vermalia {

// Kept by `kPersonRegister`. It holds the fields of a `PersonBlock` in their order and as they
// stand, except that the person type keeps only its last four digits.
struct PersonRegisterRecord : Record<645> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Group<4, IdentityDocument> document{};
  static constexpr Text<24, 345> surname_to_nationality{};
  static constexpr Text<369, 4> person_type_code{};
  static constexpr Text<373, 245> activity_to_exposed_name{};
  static constexpr Text<618, 10> spare{};
  static constexpr Char<628> exposed_person_active{};
  static constexpr Group<629, DayStamp> stamp{};

  PersonBlock person() const {
    PersonBlock block;
    block.set(InBlock::surname_to_nationality, (*this)[surname_to_nationality]);
    block.set(PersonBlock::person_type_code, 0);
    block.set(InBlock::person_type_code, (*this)[person_type_code]);
    block.set(InBlock::activity_to_exposed_name, (*this)[activity_to_exposed_name]);
    block.set(PersonBlock::exposed_person_active, (*this)[exposed_person_active]);
    return block;
  }

  // Replaces everything between the key and the stamp.
  void set_person(const PersonBlock& block) {
    set(surname_to_nationality, block[InBlock::surname_to_nationality]);
    set(person_type_code, block[InBlock::person_type_code]);
    set(activity_to_exposed_name, block[InBlock::activity_to_exposed_name]);
    fill(spare, ' ');
    set(exposed_person_active, block[PersonBlock::exposed_person_active]);
  }

 private:
  // Where the same runs lie in a `PersonBlock`.
  struct InBlock {
    static constexpr PersonBlock::Text<0, 345> surname_to_nationality{};
    static constexpr PersonBlock::Text<348, 4> person_type_code{};
    static constexpr PersonBlock::Text<352, 245> activity_to_exposed_name{};
  };
};

}  // namespace vermalia
