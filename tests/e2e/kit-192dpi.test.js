import './support/gallery.js';
