/* The freetype modules the browser build links: the game draws its labels with one TrueType
 * font (scripts/web/build-deps puts this file in place of freetype's full list). */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
/* EOF */
