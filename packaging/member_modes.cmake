# SPDX-License-Identifier: MIT
# Run by CPack on each package it made. CPack gives the three members of the .deb (an ar
# archive) the modes its own files got from the umask; dpkg-deb gives them 0644. This sets
# them to 0644, so the package is the same whatever the umask of the build. It writes into a
# header only once it has found there the member's name, a file mode and the header's end
# mark, so that an archive laid out otherwise fails the build instead of being corrupted.
# The fields are compared as hexadecimal, byte for byte.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(READ ${package} magic LIMIT 8 HEX)
    if(NOT magic STREQUAL "213c617263683e0a")  # "!<arch>\n"
        message(FATAL_ERROR "${package} is not an ar archive")
    endif()
    math(EXPR header "8")  # the 60-byte member headers start after the 8-byte magic
    foreach(member debian-binary control.tar data.tar)
        # A header: the name in 16 bytes, then times and ids, the mode in 8 bytes at 40, the
        # size in 10 at 48, and "`\n" at 58.
        math(EXPR mode_field "${header} + 40")
        math(EXPR size_field "${header} + 48")
        math(EXPR end_field "${header} + 58")
        file(READ ${package} name OFFSET ${header} LIMIT 16 HEX)
        file(READ ${package} mode OFFSET ${mode_field} LIMIT 8 HEX)
        file(READ ${package} size OFFSET ${size_field} LIMIT 10 HEX)
        file(READ ${package} end OFFSET ${end_field} LIMIT 2 HEX)
        string(HEX "${member}" member_name)
        string(FIND "${name}" "${member_name}" name_at)
        if(NOT name_at EQUAL 0 OR NOT mode MATCHES "^313030(3[0-7])(3[0-7])(3[0-7])2020$"
                OR NOT size MATCHES "^(3[0-9])+(20)*$" OR NOT end STREQUAL "600a")
            message(FATAL_ERROR
                "${package}: no header of ${member} at byte ${header}, where one was expected")
        endif()
        file(READ ${package} size OFFSET ${size_field} LIMIT 10)
        string(STRIP "${size}" size)
        execute_process(
            COMMAND printf "100644  "
            COMMAND dd of=${package} bs=1 seek=${mode_field} conv=notrunc status=none
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + (${size} + 1) / 2 * 2")
    endforeach()
endforeach()
