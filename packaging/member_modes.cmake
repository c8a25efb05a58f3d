# SPDX-License-Identifier: MIT
# Run by CPack on each package it made. CPack gives the three members of the .deb (an ar
# archive) the modes its own files got from the umask; dpkg-deb gives them 0644. This sets
# them to 0644, so the package is the same whatever the umask of the build.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    math(EXPR header "8")  # the 60-byte member headers start after the 8-byte magic
    foreach(member debian-binary control.tar data.tar)
        math(EXPR mode_field "${header} + 40")
        math(EXPR size_field "${header} + 48")
        file(READ ${package} size OFFSET ${size_field} LIMIT 10)
        string(STRIP "${size}" size)
        execute_process(
            COMMAND printf "100644  "
            COMMAND dd of=${package} bs=1 seek=${mode_field} conv=notrunc status=none
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + (${size} + 1) / 2 * 2")
    endforeach()
endforeach()
