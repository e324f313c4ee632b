import { iconSpec } from './catalogue';
import './ModuleIcon.css';

export { iconSpec };

export interface ModuleIconProps {
  name: string;
  size?: number;
  className?: string;
}

/** A module's two-glyph badge; purely decorative, so hidden from assistive technology. */
export function ModuleIcon({ name, size = 18, className }: ModuleIconProps) {
  const { main: Main, detail: Detail, tone } = iconSpec(name);
  const tile = Math.round(size * 0.58);
  return (
    <span
      className={`module-icon tone-${tone}${className ? ` ${className}` : ''}`}
      style={{ width: size, height: size }}
      aria-hidden="true"
      data-icon={name}
    >
      <Main className="module-icon-main" size={size} strokeWidth={1.9} absoluteStrokeWidth={false} />
      <span className="module-icon-detail" style={{ width: tile, height: tile }}>
        <Detail size={Math.round(tile * 0.62)} strokeWidth={2.5} />
      </span>
    </span>
  );
}
