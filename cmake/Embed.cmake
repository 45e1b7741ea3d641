# Embed.cmake: corvane_embed(TARGET SYMBOL FILE) puts the bytes of FILE into TARGET as
# read-only data, reachable from C++ as
#     extern "C" const std::uint8_t SYMBOL[];
#     extern "C" const std::uint32_t SYMBOL_size;
# The bytes go in with the assembler's .incbin, which costs nothing at compile time even
# for a picture of megabytes; only the section directives differ between object formats,
# so the right ones are chosen here for ELF, PE/COFF and WebAssembly. A missing file is
# an error: a build without its pictures is not the program.

function(corvane_embed target symbol file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "corvane_embed: ${file} does not exist")
  endif()
  file(SIZE "${file}" size)
  if(EMSCRIPTEN)
    # WebAssembly objects keep each data symbol in a section of its own, with its size.
    set(data_section ".section .rodata.${symbol},\"\",@")
    set(size_section ".section .rodata.${symbol}_size,\"\",@")
    set(data_size ".size ${symbol}, ${size}\n")
    set(size_size ".size ${symbol}_size, 4\n")
    set(trailer "")
  elseif(WIN32)
    set(data_section ".section .rdata,\"dr\"")
    set(size_section ".section .rdata,\"dr\"")
    set(data_size "")
    set(size_size "")
    set(trailer "")
  else()
    set(data_section ".section .rodata")
    set(size_section ".section .rodata")
    set(data_size ".size ${symbol}, ${size}\n    .type ${symbol}, @object\n")
    set(size_size ".size ${symbol}_size, 4\n    .type ${symbol}_size, @object\n")
    # No executable stack for the objects that hold nothing but data.
    set(trailer "    .section .note.GNU-stack,\"\",@progbits\n")
  endif()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/embed/${symbol}.S")
  file(CONFIGURE OUTPUT "${source}" @ONLY CONTENT
"    ${data_section}
    .globl ${symbol}
    .p2align 4
${symbol}:
    .incbin \"${file}\"
    ${data_size}
    ${size_section}
    .globl ${symbol}_size
    .p2align 2
${symbol}_size:
    .int ${size}
    ${size_size}
${trailer}")
  target_sources(${target} PRIVATE "${source}")
  set_source_files_properties("${source}" PROPERTIES OBJECT_DEPENDS "${file}" LANGUAGE ASM)
  # The size is read when configuring: a changed file configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
endfunction()
