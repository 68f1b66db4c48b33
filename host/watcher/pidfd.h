// The system's calls on a process's descriptor, a pidfd, which stands for that process alone even
// once another has taken its number. The C library's header may declare them without C linkage.
#pragma once

#include <fcntl.h>

#include <csignal>

extern "C" {
#include <sys/pidfd.h>
}
