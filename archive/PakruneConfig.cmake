# Pakrune, the archive library, for client programs. find_package(Pakrune)
# gives the imported targets Pakrune::Pakrune (the classes Quillet and
# QuilletItem, header pakrune/Quillet.h) and the ZIP engine that it loads:
# Pakrune::dzip, Pakrune::dunzip and Pakrune::ziptokens (zipengine/*.h, with
# the result codes that Quillet::result holds).
include("${CMAKE_CURRENT_LIST_DIR}/PakruneTargets.cmake")
