# AddressSanitizer (with LeakSanitizer, which it carries on Linux) and
# UndefinedBehaviorSanitizer for every target of the build. The first report of
# either ends the process with a failure, so no fault can scroll past in a
# passing test. project.sh sets the run-time options and the suppressions.
#
# GCC's "undefined" leaves out float-cast-overflow, yet a double out of an
# integer's range converted to it is undefined too, and the toolkit turns
# floating-point sizes in twips and the bar's value into whole pixels and steps.
#
# The hardening flags stay out of this build: fortified libc calls bypass
# AddressSanitizer's own checks of the same calls.

set(_quill_sanitize -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${_quill_sanitize})
add_link_options(${_quill_sanitize})
