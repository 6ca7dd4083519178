/* The FreeType modules of the browser build: the game's faces are TrueType with their own hinting,
   drawn anti-aliased. The auto-hinter and the monochrome renderer stay for any face or mode that
   asks for them; the drivers of other font formats and the distance-field and SVG renderers go. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )

/* EOF */
