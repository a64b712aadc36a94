# Each layer of the code (repair/pass, repair/files, repair/document, and the
# front ends cli, app) is a library that sees only itself and what it links.
# Its include root is a folder of the build that holds a link to the
# layer's own source folder and nothing else, so `#include "repair/pass/x.h"`
# resolves in the pass and above, and nowhere else; the roots of the layers
# below come with the libraries the target links.
function(quillmend_layer target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" view ${folder})
  set(root ${PROJECT_BINARY_DIR}/layers/${view})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  quillmend_target_flags(${target})
endfunction()
