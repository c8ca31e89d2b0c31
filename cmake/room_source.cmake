# Copies a room's source into the room's folder of the build tree, behind
# a #line that names the source, so that the compiler reports its lines as
# the source's own (bv_room_library, CMakeLists.txt).
#   cmake -DSOURCE=<room>/x.cpp -DCOPY=<folder>/x.cpp -P room_source.cmake
file(READ ${SOURCE} text)
file(WRITE ${COPY}.new "#line 1 \"${SOURCE}\"\n${text}")
file(RENAME ${COPY}.new ${COPY})
