#!/usr/bin/env bash
# Prints, as shell assignments to eval, the compiler and linker flags of a
# release build: those of Debian's own packages (dpkg-buildflags with every
# hardening feature: stack protector, _FORTIFY_SOURCE, format checks, full
# RELRO and immediate binding; PIE is GCC's default), and the two that
# Debian's dpkg adds from version 1.22 on and Debian 12's does not yet:
# stack-clash protection and control-flow protection (x86-64's CET).
# The build maps the current folder away in file names (-ffile-prefix-map).
set -euo pipefail
DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh |
  sed -e "s/^export CXXFLAGS=\"/export CXXFLAGS=\"-fstack-clash-protection -fcf-protection /"
