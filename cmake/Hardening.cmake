# Optimised builds are hardened the way Debian 12 hardens a package built with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all (see `dpkg-buildflags --status`):
# stack protector, fortified libc calls, format checks, position-independent
# executable, read-only relocations bound at start-up. _FORTIFY_SOURCE does
# nothing without optimisation, so a Debug build is left as it is.
#
# tests/hardening checks the result on the built program.

set(_quill_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")

add_compile_options("$<${_quill_optimised}:-fstack-protector-strong;-Wformat;-Werror=format-security>")
add_compile_definitions("$<${_quill_optimised}:_FORTIFY_SOURCE=2>")
add_link_options("$<${_quill_optimised}:LINKER:-z,relro;LINKER:-z,now>")

# Debian's compiler makes PIE by default; asking for it keeps the build hardened
# with a compiler that does not.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
