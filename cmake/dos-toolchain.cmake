# Real-mode DOS .COM files with Debian's stock g++ and binutils: -m16 makes
# gcc emit .code16gcc (32-bit operations with prefixes, 16-bit segments), the
# start-up code and com.ld in platform/dos/ give the COM layout at 100h.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(MIRSANT_DOS_FLAGS "-m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-asynchronous-unwind-tables -nostdlib")
# Beyond the common flags: no stack protector or thread-safe statics (both
# need a runtime we do not have); one section per function so that the linker
# drops what a program does not call; and, for size (about 7 % less), no
# frame pointer and no 16-byte stack alignment (nothing here needs it: no SSE).
set(MIRSANT_DOS_EXTRA "-fno-stack-protector -fno-threadsafe-statics -fno-use-cxa-atexit -ffunction-sections -fdata-sections -fomit-frame-pointer -mpreferred-stack-boundary=2 -flto")
set(CMAKE_CXX_FLAGS_INIT "${MIRSANT_DOS_FLAGS} ${MIRSANT_DOS_EXTRA}")
set(CMAKE_C_FLAGS_INIT "${MIRSANT_DOS_FLAGS} ${MIRSANT_DOS_EXTRA}")
set(CMAKE_ASM_FLAGS_INIT "-m16")
# MinSizeRel would add -DNDEBUG only; -Os is already in the flags.
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-DNDEBUG")
set(CMAKE_C_FLAGS_MINSIZEREL_INIT "-DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -flto -Os -nostdlib -static -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments")
