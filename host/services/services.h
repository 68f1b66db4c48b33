// The suite's services, in groups. Whatever a group is given must outlive its programs.
#pragma once

#include <string_view>

#include "host/program.h"

namespace qort {

class LocalFiles;
class Logs;
class RecordManager;
class RootFolder;

// SDAXA02, SDAXR01, Sdaxr995, Sdaxr991, Sdaxr776 and SDAXA43: where the files lie.
Programs dictionary_services();
// EXIST and REMOVE, for record-manager files and local files alike.
Programs file_services(RecordManager& records, const LocalFiles& files);
// Sdaxr974, SHUBA04, SDAXR31, Sdaxr53 and LOG-ERROR.
Programs log_services(Logs& logs);
// Sdaxr30, Sdaxr39a and Sdaxr08.
Programs date_services();
// QUITA.
Programs text_services();
// Impresoras, which leaves one text file for each job in the folder at `folder` beneath `root`.
Programs print_services(const RootFolder& root, std::string_view folder);

// The work of a service that has nothing to do here.
inline int do_nothing(Arguments /*unused*/) { return 0; }

}  // namespace qort
