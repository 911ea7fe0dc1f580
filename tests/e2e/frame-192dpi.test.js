import './support/frame-tour.js';
