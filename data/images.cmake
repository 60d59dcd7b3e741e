# The artwork: images/<area>/<id>_<name>.svg is rendered to PNG, and all of it packed into one file of the volume.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/images/*.svg)

# The list of names is a step of its own, so that compiling need not wait for the rendering.
list(JOIN drawings "\n" drawing_lines)
file(CONFIGURE OUTPUT ${DATA_OUT}/images.txt CONTENT "${drawing_lines}\n")
zentor_generate(image_ids OUTPUT ${DATA_OUT}/image_ids.h
  COMMAND ${PYTHON} ${TOOLS}/compile_images.py header ${DATA_OUT}/images.txt ${DATA_OUT}/image_ids.h
  DEPENDS ${TOOLS}/compile_images.py ${DATA_OUT}/images.txt)
zentor_generate(image_package OUTPUT ${DATA_OUT}/images.pack
  COMMAND ${PYTHON} ${TOOLS}/compile_images.py package ${DATA_OUT}/images.txt ${DATA_OUT}/images.pack
    --renderer ${RSVG_CONVERT} --pictures ${DATA_OUT}/images
  DEPENDS ${TOOLS}/compile_images.py ${DATA_OUT}/images.txt ${drawings})
zentor_volume_file(CC5840D2-D8EA-459E-BAF4-349AC710EBBE ${DATA_OUT}/images.pack)
