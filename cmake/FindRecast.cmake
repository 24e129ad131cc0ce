# FindRecast: Recast/Detour navigation libraries (Debian's librecast-dev ships headers and shared
# libraries but no CMake package). Headers are included by file name ("Recast.h", "DetourNavMesh.h").
#
# Imported targets, made for each library found:
#   Recast::Recast        navmesh generation (voxelisation, regions, polygon mesh)
#   Recast::Detour        runtime navmesh and path queries
#   Recast::DetourCrowd   crowd steering (optional)
#   Recast::DetourTileCache  tile cache for dynamic obstacles (optional)
#   Recast::DebugUtils    debug drawing helpers (optional)
# Result variables: Recast_FOUND, Recast_INCLUDE_DIR, Recast_<Component>_LIBRARY.
# find_package(Recast REQUIRED COMPONENTS Recast Detour) checks the listed ones; Recast and Detour
# are always required.

find_path(Recast_INCLUDE_DIR NAMES Recast.h PATH_SUFFIXES recastnavigation recast)

set(_recast_all Recast Detour DetourCrowd DetourTileCache DebugUtils)
set(_recast_wanted Recast Detour)
if(Recast_FIND_COMPONENTS)
  list(APPEND _recast_wanted ${Recast_FIND_COMPONENTS})
  list(REMOVE_DUPLICATES _recast_wanted)
endif()

foreach(_comp IN LISTS _recast_all)
  find_library(Recast_${_comp}_LIBRARY NAMES ${_comp})
  if(Recast_${_comp}_LIBRARY)
    set(Recast_${_comp}_FOUND TRUE)
  else()
    set(Recast_${_comp}_FOUND FALSE)
  endif()
  mark_as_advanced(Recast_${_comp}_LIBRARY)
endforeach()

set(_recast_required_vars Recast_INCLUDE_DIR)
foreach(_comp IN LISTS _recast_wanted)
  list(APPEND _recast_required_vars Recast_${_comp}_LIBRARY)
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast
  REQUIRED_VARS ${_recast_required_vars}
  HANDLE_COMPONENTS)
mark_as_advanced(Recast_INCLUDE_DIR)

if(Recast_FOUND)
  foreach(_comp IN LISTS _recast_all)
    if(Recast_${_comp}_FOUND AND NOT TARGET Recast::${_comp})
      add_library(Recast::${_comp} UNKNOWN IMPORTED)
      set_target_properties(Recast::${_comp} PROPERTIES
        IMPORTED_LOCATION "${Recast_${_comp}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${Recast_INCLUDE_DIR}")
    endif()
  endforeach()
  # Detour's crowd and tile cache sit on Detour.
  foreach(_comp DetourCrowd DetourTileCache)
    if(TARGET Recast::${_comp})
      set_property(TARGET Recast::${_comp} APPEND PROPERTY INTERFACE_LINK_LIBRARIES Recast::Detour)
    endif()
  endforeach()
endif()

unset(_recast_all)
unset(_recast_wanted)
unset(_recast_required_vars)
