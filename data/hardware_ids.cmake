# cmake -DUSB_IDS=usb.ids -DFPRINT_HWDB=file.hwdb -DACPI_IDS=f.txt -DFACE_EXTRA=f.txt
#       -DFINGERPRINT_OUT=out.txt -DFACE_OUT=out.txt -P hardware_ids.cmake
#
# Builds the fingerprint-reader and face-camera hardware-ID lists:
#   fingerprint: every USB device libfprint supports (its udev hwdb), every
#                usb.ids device whose name says fingerprint, and ACPI_IDS;
#   face:        every usb.ids device named as an infrared (IR/RGBIR) camera,
#                and FACE_EXTRA.
# Lines are USB\VID_xxxx&PID_xxxx in upper case, sorted; the lists share no line.

function(read_lines path out)
  # usb.ids names may hold ';' and unbalanced '[', which CMake lists would
  # split at or join across lines.
  file(READ "${path}" text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(read_id_file path out)
  read_lines("${path}" lines)
  set(ids)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(TOUPPER "${line}" line)
    list(APPEND ids "${line}")
  endforeach()
  set(${out} "${ids}" PARENT_SCOPE)
endfunction()

set(fingerprint)
set(face)

read_lines("${FPRINT_HWDB}" hwdb)
foreach(line IN LISTS hwdb)
  if(line MATCHES "^usb:v([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])p([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])")
    string(TOUPPER "USB\\VID_${CMAKE_MATCH_1}&PID_${CMAKE_MATCH_2}" id)
    list(APPEND fingerprint "${id}")
  endif()
endforeach()

read_lines("${USB_IDS}" usb)
set(vendor "")
foreach(line IN LISTS usb)
  if(line MATCHES "^C ")
    break()  # device classes follow the vendor list
  elseif(line MATCHES "^([0-9a-f][0-9a-f][0-9a-f][0-9a-f])  ")
    set(vendor "${CMAKE_MATCH_1}")
  elseif(vendor AND line MATCHES "^\t([0-9a-f][0-9a-f][0-9a-f][0-9a-f])  (.*)$")
    set(device "${CMAKE_MATCH_1}")
    string(TOLOWER "${CMAKE_MATCH_2}" name)
    string(TOUPPER "USB\\VID_${vendor}&PID_${device}" id)
    if(name MATCHES "finger ?print")
      list(APPEND fingerprint "${id}")
    elseif(name MATCHES "^ir (camera|webcam)| ir (camera|webcam)|rgbir (camera|webcam)|infrared (camera|webcam)")
      list(APPEND face "${id}")
    endif()
  endif()
endforeach()

read_id_file("${FACE_EXTRA}" extra)
list(APPEND face ${extra})
list(REMOVE_DUPLICATES fingerprint)
list(SORT fingerprint)
read_id_file("${ACPI_IDS}" acpi)
list(REMOVE_DUPLICATES acpi)
list(APPEND fingerprint ${acpi})
list(REMOVE_DUPLICATES face)
list(SORT face)
if(fingerprint)
  list(REMOVE_ITEM face ${fingerprint})
endif()

list(JOIN fingerprint "\n" fingerprint_text)
list(JOIN face "\n" face_text)
file(WRITE "${FINGERPRINT_OUT}" "${fingerprint_text}\n")
file(WRITE "${FACE_OUT}" "${face_text}\n")
list(LENGTH fingerprint nf)
list(LENGTH face nc)
message(STATUS "hardware-ID lists: ${nf} fingerprint readers, ${nc} face cameras")
