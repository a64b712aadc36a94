#!/usr/bin/env bash
# Prints, as shell assignments to eval, the compiler and linker flags of a
# release build: those of Debian's own packages (dpkg-buildflags with every
# hardening feature: stack protector, _FORTIFY_SOURCE, format checks, full
# RELRO and immediate binding; PIE is GCC's default), and stack-clash
# protection, which Debian's dpkg adds from version 1.22 on and Debian 12's
# does not yet.
#
# Not control-flow protection (-fcf-protection, x86-64's CET), which dpkg
# 1.22 adds too: the processor enforces it only in a program whose every
# object is marked as built for it, and Debian 12's C start files (Scrt1.o,
# crti.o, crtn.o from libc6-dev) are not, so the linker leaves the mark out
# and the landing pads would protect nothing.
# The build maps the current folder away in file names (-ffile-prefix-map).
set -euo pipefail
DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh |
  sed -e "s/^export CXXFLAGS=\"/export CXXFLAGS=\"-fstack-clash-protection /"
